#include <gtest/gtest.h>

#include "model/records/formula_settings.h"
#include "platform/archive.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WriteSettings(const CProgramSettings& s) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    s.Write(ar);
    ar.Close();
    return bytes;
}

// A stream head and the given (tag, int) pairs, then the terminator.
Bytes Stream(const std::string& magic, int version, std::vector<std::pair<int, int>> pairs, bool terminate = true) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    ar << magic << std::int32_t(version) << std::int32_t(0) << std::int32_t(0);
    for (auto [tag, value] : pairs) ar << std::int32_t(tag) << std::int32_t(value);
    if (terminate) ar << std::int32_t(0);
    ar.Close();
    return bytes;
}

int ReadSettings(CProgramSettings& s, const Bytes& bytes) {
    CArchive ar(bytes.data(), bytes.size());
    return s.Read(ar);
}

// Every kind of field changed away from its default.
CProgramSettings ChangedSettings() {
    CProgramSettings s;
    s.lengthUnit = 3;
    s.extraLineWidth = 1.25f;
    s.colour55 = RGB(1, 2, 3);
    s.auxiliaryColour = RGB(9, 8, 7);
    s.font61.lfFaceName = "宋体";
    s.font61.lfItalic = 1;
    s.objectLabelFormat2 = "&N";
    s.objectDefault100 = 2.5;
    s.objectDefaultTable122[14] = 7;
    s.textList169[29] = "最后";
    s.codeList174a = {1, 2};
    s.codeList174b = {3};
    s.option214 = 9;
    s.formulaMode = 0;
    return s;
}

}  // namespace

TEST(RecordsSettings, DefaultsTakeTheSystemsValues) {
    CFormulaSystemDefaults system;
    system.languageId = 0x0804;
    system.buttonFace = RGB(10, 20, 30);
    system.guiFont.lfHeight = 31750;
    const CProgramSettings chinese(system);
    EXPECT_EQ(chinese.languageChoice, 0);
    EXPECT_EQ(chinese.colour55, RGB(10, 20, 30));
    EXPECT_EQ(chinese.textFont.lfHeight, 31750);
    EXPECT_EQ(chinese.font61.lfHeight, -15);
    EXPECT_EQ(chinese.font61.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(chinese.font63.lfHeight, -16);
    EXPECT_EQ(chinese.font63.lfFaceName, system.guiFont.lfFaceName);
    system.languageId = 0x0409;
    EXPECT_EQ(CProgramSettings(system).languageChoice, 2);
    const CProgramSettings s;
    EXPECT_EQ(s.lengthPrecision, 100);
    EXPECT_EQ(s.plotPenWidth, 3500);
    EXPECT_EQ(s.objectLabelSize, -1);
    EXPECT_EQ(s.valueLabelColour, RGB(123, 123, 123));
    EXPECT_EQ(s.objectLabelFormat1, "&P");
    EXPECT_EQ(s.objectDefaultTable120[14], 150000);
    EXPECT_EQ(s.codeList174a, (std::vector<int>{0x801C, 0x801D, 0x802C, 0x803D}));
    EXPECT_EQ(s.value191, 1.0);
    EXPECT_EQ(s.formulaMode, 1);
    EXPECT_EQ(theSettings.lengthUnit, 2);
}

TEST(RecordsSettings, StreamRoundTripsEveryField) {
    const CProgramSettings changed = ChangedSettings();
    const Bytes bytes = WriteSettings(changed);
    CProgramSettings read;
    ASSERT_EQ(ReadSettings(read, bytes), 1);
    EXPECT_EQ(WriteSettings(read), bytes);
    EXPECT_EQ(read.font61, changed.font61);
    EXPECT_EQ(read.textList169[29], "最后");
    EXPECT_EQ(read.codeList174b, (std::vector<int>{3}));
    EXPECT_EQ(read.option214, 9);
    // A fresh record round-trips as well, with its four codes and 30 empty texts.
    const Bytes fresh = WriteSettings(CProgramSettings());
    CProgramSettings again = ChangedSettings();
    ASSERT_EQ(ReadSettings(again, fresh), 1);
    EXPECT_EQ(WriteSettings(again), fresh);
}

TEST(RecordsSettings, ReadStopsWhereTheStreamSays) {
    struct Case {
        const char* what;
        Bytes bytes;
        int result;
        int lengthUnit, option13, option15;
    };
    const Case cases[] = {
        {"terminator only", Stream("QMFDS", 100, {}), 1, 3, 99, 99},
        {"newer version", Stream("QMFDS", 101, {{1, 0}}), 0, 3, 99, 99},
        {"wrong magic", Stream("QMFDX", 100, {{1, 0}}), 0, 3, 99, 99},
        {"unused tag 14 stops", Stream("QMFDS", 100, {{1, 4}, {13, 5}, {14, 6}, {15, 7}}), 1, 4, 5, 99},
        {"tag past the last", Stream("QMFDS", 100, {{1, 4}, {222, 6}, {15, 7}}), 1, 4, 99, 99},
        {"no terminator", Stream("QMFDS", 100, {{1, 4}}, false), 0, 4, 99, 99},
    };
    for (const Case& c : cases) {
        CProgramSettings s;
        s.lengthUnit = 3;
        s.option13 = s.option15 = 99;
        EXPECT_EQ(ReadSettings(s, c.bytes), c.result) << c.what;
        EXPECT_EQ(s.lengthUnit, c.lengthUnit) << c.what;
        EXPECT_EQ(s.option13, c.option13) << c.what;
        EXPECT_EQ(s.option15, c.option15) << c.what;
    }
}

TEST(RecordsSettings, DamagedValuesGiveAnErrorNotAnAllocation) {
    Bytes bytes = Stream("QMFDS", 100, {{174, 0x7FFFFFFF}});
    CProgramSettings s;
    EXPECT_EQ(ReadSettings(s, bytes), 0);
    // A face name of 40 characters is cut to its first 31.
    CProgramSettings wide;
    wide.textFont.lfFaceName = std::string(40, 'F');
    CProgramSettings read;
    ASSERT_EQ(ReadSettings(read, WriteSettings(wide)), 1);
    EXPECT_EQ(read.textFont.lfFaceName, std::string(31, 'F'));
}
