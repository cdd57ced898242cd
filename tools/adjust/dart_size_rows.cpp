#include "tools/adjust/dart_size_rows.h"

#include "model/style.h"
#include "model/style_records.h"

void ReadDartSizeRows(CGStyle* style, CDartSizeRows& out) {
    out.unitsPerMM = style->GetUnitsPerMM();
    out.baseSize = style->GetBaseSize();
    out.sizeNames.clear();
    out.groupSizes.clear();
    out.groupBases.clear();
    const int sizes = style->GetSizeCount();
    for (int s = 0; s < sizes; ++s) {
        const CGSizeItem* size = style->GetSize(s);
        out.sizeNames.push_back(size->GetName());
        if (s == 0 || size->GetGroupName() != style->GetSize(s - 1)->GetGroupName()) {
            out.groupSizes.push_back(0);
            out.groupBases.push_back(-1);
        }
        if (size->IsGroupBase() && out.groupBases.back() < 0) out.groupBases.back() = out.groupSizes.back();
        ++out.groupSizes.back();
    }
}
