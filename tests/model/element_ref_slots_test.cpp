// The element base answers the reference slots from the references a kind
// lists: the same answers for every kind that lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "curve_fixture.h"
#include "model/marks/grain_line.h"
#include "model/marks/picture.h"
#include "model/marks/piece_point.h"

TEST(ElementRefSlots, EveryListingKindReportsReplacesAndMarksItsReferences) {
    struct Case {
        const char* kind;
        int refs;   // structure points the element is made with
        std::function<CGPPrimitive*(CGPattern*, const std::vector<CGDPoint*>&)> make;
    } cases[] = {
        {"piece point", 1,
         [](CGPattern* p, const std::vector<CGDPoint*>& r) { return p->AddElement(std::make_unique<CGPPoint>(p, r[0])); }},
        {"grain line", 2,
         [](CGPattern* p, const std::vector<CGDPoint*>& r) {
             return p->AddElement(std::make_unique<CGPGrainLine>(p, r[0], r[1]));
         }},
        {"picture", 4,
         [](CGPattern* p, const std::vector<CGDPoint*>& r) {
             return p->AddElement(std::make_unique<CGPPicture>(p, std::string(), r[0], r[1], r[2], r[3]));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CurveFixture f(2);
        std::vector<CGDPoint*> refs;
        for (int i = 0; i < c.refs; ++i) refs.push_back(AddPoint(f.pattern, {100 * i, 50}));
        CGDPoint* other = AddPoint(f.pattern, {999, 999});
        CGPPrimitive* e = c.make(f.pattern, refs);

        std::vector<CGDPPrimitive*> listed = {other};
        e->GetDesignRefs(listed);
        EXPECT_EQ(listed, std::vector<CGDPPrimitive*>(refs.begin(), refs.end()));
        for (CGDPoint* r : refs) EXPECT_TRUE(e->RefersToDesign(r));
        EXPECT_FALSE(e->RefersToDesign(other));
        EXPECT_FALSE(e->RefersToDesign(nullptr));

        e->MarkRefsUsed();
        e->RegisterWithRefs();
        for (CGDPoint* r : refs) {
            EXPECT_EQ(r->IsUsed(), 1);
            EXPECT_EQ(std::count(r->GetPatternDependants().begin(), r->GetPatternDependants().end(), e), 1);
        }
        EXPECT_EQ(other->IsUsed(), 0);

        for (int s = 0; s < 2; ++s) e->GetBoundRect(s);
        e->ReplaceDesignRef(refs[0], other);
        EXPECT_TRUE(e->RefersToDesign(other));
        EXPECT_FALSE(e->RefersToDesign(refs[0]));
        EXPECT_TRUE(e->IsModified(0) && e->IsModified(1)) << "a replaced reference makes every size stale";
        // A replacement that is not a point clears the reference.
        e->ReplaceDesignRef(other, nullptr);
        e->GetDesignRefs(listed);
        EXPECT_EQ(listed, std::vector<CGDPPrimitive*>(refs.begin() + 1, refs.end()));
    }
}

TEST(ElementRefSlots, AKindWithoutReferencesLeavesTheCallersListAlone) {
    CurveFixture f(1);
    CGDPoint* point = AddPoint(f.pattern, {1, 2});
    CGPPrimitive plain(f.pattern, kGroupWare);
    std::vector<CGDPPrimitive*> listed = {point};
    plain.GetDesignRefs(listed);
    EXPECT_EQ(listed, std::vector<CGDPPrimitive*>{point});
    EXPECT_FALSE(plain.RefersToDesign(point));
    plain.ReplaceDesignRef(point, nullptr);
    plain.MarkRefsUsed();
    EXPECT_EQ(point->IsUsed(), 0);
}
