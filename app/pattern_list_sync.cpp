#include "app/pattern_list_sync.h"

#include "model/pattern.h"
#include "model/style.h"

void SyncPatternList(IPatternListLines& list, int previousLines, const CGStyle& style) {
    int line = 0;
    int i = 0;
    const int count = style.GetPatternCount();
    auto nextListed = [&]() -> CGPattern* {
        while (i < count) {
            CGPattern* p = style.GetPatternAt(i++);
            if (p && !p->IsLinkedTwin()) return p;
        }
        return nullptr;
    };
    CGPattern* p = nextListed();
    for (; line < previousLines && p; p = nextListed()) list.SetLinePattern(line++, p);
    for (int surplus = line; surplus < previousLines; ++surplus) list.DeleteLine(line);
    for (; p; p = nextListed()) list.AppendLine(p);
}
