// The one list of built-in foreign formats. A format folder adds one call
// here; the order is the order formats are tried in (see Register).
#include "exchange/format_registry.h"

namespace exchange {

namespace {

// Formats whose files are recognised by their tag but not read yet: opening
// one says so instead of calling the file unknown.
void RegisterTaggedFormatsNotBuilt(CFormatRegistry& registry) {
    // The two formula-method formats.
    registry.Register({.id = "formula-method", .tags = {0x514D4654, 0x514D4645}});
    // The third external design model.
    registry.Register({.id = "third-model",
                       .tags = {0xe5686e99, 0xb5686e99, 0xe5686e9d, 0xb5686e9d, 0xb5686e90, 0xb5686e9a}});
    // A format whose header the file dialog's preview reads but no reader reads.
    registry.Register({.id = "preview-header", .tags = {0x55555555, 0xaaaaaaaa, 0x99999999}});
}

}  // namespace

void RegisterBuiltinFormats(CFormatRegistry& registry) {
    // Format folders register here, the more particular of two formats that
    // share an extension first, e.g.
    //   RegisterAamaDxfFormat(registry);      // exchange/aama_dxf/
    //   RegisterAutoCadDxfFormat(registry);   // exchange/autocad_dxf/
    RegisterTaggedFormatsNotBuilt(registry);
}

}  // namespace exchange
