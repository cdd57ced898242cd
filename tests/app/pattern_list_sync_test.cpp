#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/pattern_list_sync.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// A list box as a vector of patterns, counting the calls.
struct CFakeLines : IPatternListLines {
    std::vector<CGPattern*> lines;
    int sets = 0, deletes = 0, appends = 0;
    void SetLinePattern(int line, CGPattern* p) override {
        lines.at(static_cast<std::size_t>(line)) = p;
        ++sets;
    }
    void DeleteLine(int line) override {
        lines.erase(lines.begin() + line);
        ++deletes;
    }
    void AppendLine(CGPattern* p) override {
        lines.push_back(p);
        ++appends;
    }
};

TEST(PatternListSync, KeepsLinesDropsSurplusAndAppendsTheRest) {
    struct Case { int previousLines; int patterns; int sets; int deletes; int appends; };
    const Case cases[] = {{3, 2, 2, 1, 0}, {1, 3, 1, 0, 2}, {4, 0, 0, 4, 0}, {0, 2, 0, 0, 2}, {2, 2, 2, 0, 0}};
    for (const Case& c : cases) {
        CGStyle style;
        std::vector<CGPattern*> listed;
        for (int i = 0; i < c.patterns; ++i) {
            CGPattern* p = style.AddPattern(std::make_unique<CGPattern>(&style));
            listed.push_back(p);
            // Every pattern has a shadow partner, which the list never shows.
            CGPattern* twin = style.AddPattern(std::make_unique<CGPattern>(&style));
            twin->SetLinkedTwin(1, p);
        }
        CFakeLines list;
        list.lines.assign(static_cast<std::size_t>(c.previousLines), nullptr);
        SyncPatternList(list, c.previousLines, style);
        EXPECT_EQ(list.lines, listed) << c.previousLines << " -> " << c.patterns;
        EXPECT_EQ(list.sets, c.sets);
        EXPECT_EQ(list.deletes, c.deletes);
        EXPECT_EQ(list.appends, c.appends);
    }
}

}  // namespace
