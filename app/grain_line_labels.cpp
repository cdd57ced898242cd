#include "app/grain_line_labels.h"

#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"

void MarkGrainLinesStale(CGStyle& style) {
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (!p) continue;
        for (int k = 0; k < p->GetElementCount(); ++k) {
            CGPPrimitive* e = p->GetElementAt(k);
            if (e && e->GetType() == kGrainLine) e->SetModified(-1);
        }
    }
}
