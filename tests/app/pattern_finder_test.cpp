// Pieces found by name and by material, and placed into the work area by
// the "查找纸样" sheet of the real window.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include "app/pattern_finder.h"
#include "frame_test_support.h"
#include "model/pattern.h"
#include "model/style.h"
#include "settings/config_files.h"

namespace {

class PatternFinder : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        front = Add("前袖", {{"棉布", 2}});
        sleeve = Add("袖", {{" 棉布 ", 1}, {"里", 2}});
        upper = Add("SLEEVE", {});
        collar = Add("collar", {{"", 0}});
        twin = Add("袖", {{"里", 2}});
        twin->SetLinkedTwinFlag(1);
        FinderChoices() = CFinderChoices();
    }
    CGPattern* Add(const std::string& name, std::vector<std::pair<std::string, int>> materials) {
        CGPattern* p = Style().AddPattern(std::make_unique<CGPattern>(&Style()));
        p->SetName(name);
        p->GetMaterials().clear();   // a new piece comes with one nameless material
        for (const auto& [material, count] : materials) {
            CPatternMaterial m;
            m.name = material;
            m.pieceCounts.assign(static_cast<std::size_t>(Style().GetSizeCount()), count);
            m.secondCounts.assign(static_cast<std::size_t>(Style().GetSizeCount()), 0);
            p->GetMaterials().push_back(m);
        }
        return p;
    }
    CGPattern *front, *sleeve, *upper, *collar, *twin;
};

using Found = std::vector<CGPattern*>;

TEST_F(PatternFinder, NamesAndMaterialsFindTheListedPiecesOutsideTheWorkArea) {
    const CMaterialIndex index = CollectMaterialIndex(Style());
    EXPECT_EQ(index.names, (std::vector<std::string>{"棉布", "里"}));
    EXPECT_EQ(index.counts, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(index.hasEmpty);

    EXPECT_EQ(FindPatternsByName(Style(), "袖", true, false), (Found{front, sleeve}));
    EXPECT_EQ(FindPatternsByName(Style(), "袖", true, true), (Found{sleeve}));
    EXPECT_EQ(FindPatternsByName(Style(), "sleeve", false, true), (Found{upper}));
    EXPECT_TRUE(FindPatternsByName(Style(), "sleeve", true, false).empty());
    EXPECT_EQ(FindPatternsByMaterialName(Style(), {"棉布"}, false), (Found{front, sleeve}));
    EXPECT_EQ(FindPatternsByMaterialName(Style(), {""}, true), (Found{upper, collar}));
    EXPECT_EQ(FindPatternsByCount(Style(), {2}), (Found{front, sleeve}));
    EXPECT_EQ(FindPatternsByCount(Style(), {0}), (Found{upper, collar}));
    EXPECT_EQ(FindPatternsWithoutMaterial(Style()), (Found{upper, collar}));
    EXPECT_EQ(FindPatternsByNameAndCount(Style(), {"里"}, false, {2}), (Found{sleeve}));
    EXPECT_EQ(FindPatternsByNameAndCount(Style(), {"棉布"}, false, {2}), (Found{front}));
    EXPECT_EQ(FindPatternsByNameAndCount(Style(), {}, true, {0}), (Found{upper, collar}));
    // A piece already in the work area is not found again by name.
    sleeve->SetInWorkArea(1);
    EXPECT_EQ(FindPatternsByName(Style(), "袖", true, false), (Found{front}));
}

// Drives the sheet: the page, its choices, then OK.
CMainFrame::ServiceDialogRunner FinderScript(std::function<void(CViewPatternSheet&)> script) {
    return [script](QDialog& dialog) {
        auto& sheet = dynamic_cast<CViewPatternSheet&>(dialog);
        script(sheet);
        sheet.accept();
        return sheet.result();
    };
}

TEST_F(PatternFinder, TheSheetPlacesTheFoundPiecesAndRemembersItsPage) {
    for (CGPattern* p : {front, sleeve, upper, collar}) p->SetInWorkArea(0);
    front->SetInWorkArea(1);
    frame->AttachDocument(doc.get());
    int openedOn = -1;
    // The empty material name on the material page, the work area kept.
    frame->SetServiceDialogRunner(FinderScript([&](CViewPatternSheet& sheet) {
        openedOn = sheet.GetPages()->currentIndex();
        sheet.GetPages()->setCurrentIndex(1);
        sheet.GetClearBox(1)->setChecked(false);
        sheet.GetModeGroup()->button(0)->click();
        ASSERT_EQ(sheet.GetValueList()->item(0)->text().toStdString(), qmkvt::LoadString(20458));
        sheet.GetValueList()->item(0)->setSelected(true);
    }));
    frame->OnCommand(ID_FIND_PATTERNS);
    EXPECT_EQ(openedOn, 0);
    auto inWorkArea = [&] {
        std::vector<int> flags;
        for (CGPattern* p : {front, sleeve, upper, collar}) flags.push_back(p->IsInWorkArea());
        return flags;
    };
    EXPECT_EQ(inWorkArea(), (std::vector<int>{1, 0, 1, 1}));
    // By name, emptying the work area first: the piece that was there is found too.
    frame->SetServiceDialogRunner(FinderScript([&](CViewPatternSheet& sheet) {
        openedOn = sheet.GetPages()->currentIndex();
        sheet.GetPages()->setCurrentIndex(0);
        EXPECT_FALSE(sheet.GetClearBox(0)->isChecked());   // both pages share the choice
        sheet.GetClearBox(0)->setChecked(true);
        sheet.GetNameCombo()->setCurrentText("袖");
    }));
    frame->OnCommand(ID_FIND_PATTERNS);
    EXPECT_EQ(openedOn, 1);
    EXPECT_EQ(inWorkArea(), (std::vector<int>{1, 1, 0, 0}));
    // Cancel changes nothing, not even the page the sheet opens on.
    frame->SetServiceDialogRunner([&](QDialog& dialog) {
        dynamic_cast<CViewPatternSheet&>(dialog).GetPages()->setCurrentIndex(1);
        return int(QDialog::Rejected);
    });
    frame->OnCommand(ID_FIND_PATTERNS);
    EXPECT_EQ(inWorkArea(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(FinderChoices().activePage, 0);
}

TEST_F(PatternFinder, TheChoicesOfTheSheetAreKeptInTheConfigurationFile) {
    {
        CViewPatternSheet sheet(Style());
        EXPECT_TRUE(sheet.GetClearBox(1)->isChecked());   // the defaults
        EXPECT_FALSE(sheet.GetCombinedBox()->isChecked());
        sheet.GetPages()->setCurrentIndex(1);
        sheet.GetClearBox(1)->setChecked(false);
        sheet.GetModeGroup()->button(1)->click();
        sheet.GetCombinedBox()->setChecked(true);
        sheet.accept();
    }
    const fs::path file = DataRootDir() / "finder-config.dat";
    ASSERT_EQ(WriteConfigFile(file, Config()).state, CFileStatus::ok);
    Config() = CConfigValues();
    ASSERT_EQ(ReadConfigFile(file, Config()).state, CFileStatus::ok);
    FinderChoices() = CFinderChoices();   // the page is remembered only while the program runs
    CViewPatternSheet sheet(Style());
    EXPECT_EQ(sheet.GetPages()->currentIndex(), 0);
    EXPECT_FALSE(sheet.GetClearBox(0)->isChecked());
    EXPECT_TRUE(sheet.GetCombinedBox()->isChecked());
    EXPECT_EQ(sheet.GetModeGroup()->checkedId(), 1);
}

}  // namespace
