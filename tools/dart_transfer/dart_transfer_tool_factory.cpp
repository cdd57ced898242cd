#include "tools/dart_transfer/dart_transfer_tool_factory.h"

#include "tools/dart_transfer/transfer_dart_tool.h"

std::unique_ptr<CKRVTool> CreateDartTransferTool(int no, IToolHost* host) {
    return no == 153 ? std::make_unique<CTTransferDart_D>(host) : nullptr;
}
