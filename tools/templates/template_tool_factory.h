// The sewing-template tools that exist, by their number in the tool table.
#pragma once

#include <memory>

class CKRVTool;
class IToolHost;

// The tool of that number, or null while its class is not built here.
std::unique_ptr<CKRVTool> CreateTemplateTool(int no, IToolHost* host);
