#include <QTemporaryDir>

#include <cstring>

#include "platform/archive.h"
#include "platform/string_table.h"
#include "settings/config_files.h"
#include "settings/device_files.h"
#include "settings_test_support.h"

namespace {

CDigitizerSettings ChangedDigitizer() {
    CDigitizerSettings s;
    for (int i = 0; i < kDigitizerKeyCount; ++i) s.nKeyFunction[static_cast<std::size_t>(i)] = 100 + i;
    int next = 1000;
    for (int* v : {&s.nDialogWidth, &s.nDialogHeight, &s.nModel, &s.nComPort, &s.nBoardSize, &s.nMenuColumns,
                   &s.nMenuRows, &s.nBaudIndex, &s.nReserved, &s.nParity, &s.nDataBitsLess4, &s.nStopBits,
                   &s.bCustomComm, &s.nResolution, &s.bXonXoff, &s.nPollIndex, &s.nXonLimit, &s.nXoffLimitLess1,
                   &s.nCalibLengthX, &s.nCalibLengthY, &s.nDefaultPointKind})
        *v = next++;
    s.ptMenuA = CPoint(1, -2);
    s.ptMenuB = CPoint(30000, 4);
    s.ptMenuC = CPoint(-5, 60000);
    for (int i = 0; i < kDigitizerPieceNameCount; ++i) s.strPieceNames[static_cast<std::size_t>(i)] = "名" + std::to_string(i);
    return s;
}

CPhotoInputSettings ChangedPhotoInput() {
    CPhotoInputSettings s;
    s.nLocateMode = 0;
    s.nPictureType = 0;
    s.dLocateWidth = 812.25;
    s.dLocateHeight = 604.5;
    s.nSquaresX = 7;
    s.nSquaresY = 9;
    s.nDpiX = 600;
    s.nDpiY = 1200;
    s.strLastImage = "/home/用户/scan.bmp";
    s.nReserved = 5;
    s.bLinesRecognised = 1;
    s.nRecognisedWidth = 4000;
    s.nRecognisedHeight = 3000;
    s.lstLocateLines = {CPoint(1, 2), CPoint(-3, 4), CPoint(5, -6)};
    s.bLastImageQueued = 1;
    return s;
}

class DeviceFilesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        qmkvt::UseBuiltInStrings();
        m_oldHome = qgetenv("QMKVT_HOME");
        qputenv("QMKVT_HOME", m_dir.path().toUtf8());
    }
    void TearDown() override { qputenv("QMKVT_HOME", m_oldHome); }
    fs::path Path(const std::string& name) const { return fs::path(m_dir.path().toStdString()) / name; }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

TEST_F(DeviceFilesTest, DigitizerDefaults) {
    CDigitizerSettings s = ChangedDigitizer();
    SetDigitizerDefaults(s);
    EXPECT_EQ(s.nKeyFunction[0], 1);
    EXPECT_EQ(s.nKeyFunction[15], 16);
    EXPECT_EQ(s.nMenuColumns, 8);
    EXPECT_EQ(s.nMenuRows, 19);
    EXPECT_EQ(s.ptMenuC, CPoint(0, 0));
    EXPECT_EQ(s.strPieceNames[0], "前幅");
    EXPECT_EQ(s.strPieceNames[4], "门襟");
    EXPECT_EQ(s.strPieceNames[37], "实样");
    for (int i = kDigitizerDefaultPieceNames; i < kDigitizerPieceNameCount; ++i)
        EXPECT_TRUE(s.strPieceNames[static_cast<std::size_t>(i)].empty()) << i;
}

TEST_F(DeviceFilesTest, EveryValueRoundTrips) {
    const CDigitizerSettings digitizer = ChangedDigitizer();
    ASSERT_EQ(WriteDigitizerFile(Path("DigiConfig.dat"), digitizer).state, CFileStatus::ok);
    CDigitizerSettings readDigitizer;
    ASSERT_EQ(ReadDigitizerFile(Path("DigiConfig.dat"), readDigitizer).state, CFileStatus::ok);
    EXPECT_EQ(readDigitizer, digitizer);

    const CPhotoInputSettings photo = ChangedPhotoInput();
    ASSERT_EQ(WritePhotoInputFile(Path("OPRConfig.dat"), photo).state, CFileStatus::ok);
    CPhotoInputSettings readPhoto;
    ASSERT_EQ(ReadPhotoInputFile(Path("OPRConfig.dat"), readPhoto).state, CFileStatus::ok);
    EXPECT_EQ(readPhoto, photo);
}

TEST_F(DeviceFilesTest, LayoutOfTheDigitizerFile) {
    CDigitizerSettings s;  // every piece name empty
    ASSERT_EQ(WriteDigitizerFile(Path("DigiConfig.dat"), s).state, CFileStatus::ok);
    const std::vector<std::uint8_t> bytes = ReadBytes(Path("DigiConfig.dat"));
    ASSERT_EQ(bytes.size(), 238u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10),
              (std::vector<std::uint8_t>{5, 'Q', 'M', 'K', 'V', 'T', 100, 0, 0, 0}));
    EXPECT_EQ(bytes[10], 1);   // the first key's function
    EXPECT_EQ(bytes[234], 2);  // the point kind comes last
    s.strPieceNames[3] = "abc";
    ASSERT_EQ(WriteDigitizerFile(Path("DigiConfig.dat"), s).state, CFileStatus::ok);
    EXPECT_EQ(ReadBytes(Path("DigiConfig.dat")).size(), 241u);
}

TEST_F(DeviceFilesTest, ForeignDamagedAndMissingFilesLeaveTheSettingsAlone) {
    const CPhotoInputSettings photo = ChangedPhotoInput();
    std::vector<std::uint8_t> good;
    {
        CArchive ar(good, CArchive::store);
        WritePhotoInputArchive(ar, photo);
        ar.Close();
    }
    std::vector<std::uint8_t> foreign = good;
    foreign[1] = 'X';
    std::vector<std::uint8_t> hugeList = good;
    // The list count sits before its points and the last int.
    const std::size_t countAt = good.size() - 4 - 3 * 8 - 4;
    std::memcpy(&hugeList[countAt], "\xff\xff\xff\x0f", 4);
    struct Case { const char* name; std::vector<std::uint8_t> bytes; CFileStatus::State state; };
    const Case cases[] = {
        {"foreign", foreign, CFileStatus::missing},
        {"truncated", {good.begin(), good.end() - 5}, CFileStatus::damaged},
        {"count beyond the file", hugeList, CFileStatus::damaged},
        {"empty", {}, CFileStatus::damaged},
    };
    for (const Case& c : cases) {
        WriteBytes(Path("OPRConfig.dat"), c.bytes);
        CPhotoInputSettings held;
        const CFileStatus status = ReadPhotoInputFile(Path("OPRConfig.dat"), held);
        EXPECT_EQ(status.state, c.state) << c.name;
        EXPECT_EQ(status.message.empty(), c.state == CFileStatus::missing) << c.name;
        EXPECT_EQ(held, CPhotoInputSettings{}) << c.name;
    }
    CPhotoInputSettings held = photo;
    EXPECT_EQ(ReadPhotoInputFile(Path("none.dat"), held).state, CFileStatus::missing);
    EXPECT_EQ(held, photo);
}

TEST_F(DeviceFilesTest, AnEmptyStoredListReplacesTheListHeld) {
    CPhotoInputSettings stored;
    ASSERT_EQ(WritePhotoInputFile(Path("OPRConfig.dat"), stored).state, CFileStatus::ok);
    CPhotoInputSettings held = ChangedPhotoInput();
    ASSERT_EQ(ReadPhotoInputFile(Path("OPRConfig.dat"), held).state, CFileStatus::ok);
    EXPECT_TRUE(held.lstLocateLines.empty());
}

TEST_F(DeviceFilesTest, LoadedAfterConfigDatAndSavedWithIt) {
    const CConfigPaths paths{Path("config.dat"), Path("glibconfig.dat"), Path("Custombar.dat"), Path("DigiConfig.dat"),
                             Path("OPRConfig.dat")};
    CConfigValues values = DefaultValues();
    values.Digitizer = ChangedDigitizer();
    values.PhotoInput = ChangedPhotoInput();
    ASSERT_TRUE(SaveConfig(values, nullptr, paths).ok);
    ASSERT_TRUE(fs::exists(paths.digitizer));
    ASSERT_TRUE(fs::exists(paths.photoInput));

    CConfigValues loaded = DefaultValues();
    EXPECT_TRUE(LoadConfig(loaded, nullptr, paths).ok);
    EXPECT_EQ(loaded.Digitizer, values.Digitizer);
    EXPECT_EQ(loaded.PhotoInput, values.PhotoInput);

    // A config.dat of version 130 still held the digitizer rows itself.
    WriteBytes(paths.config, {});
    {
        std::vector<std::uint8_t> old;
        CArchive ar(old, CArchive::store);
        WriteConfigArchive(ar, DefaultValues(), 130);
        ar.Close();
        WriteBytes(paths.config, old);
    }
    loaded = DefaultValues();
    LoadConfig(loaded, nullptr, paths);
    EXPECT_EQ(loaded.Digitizer, DefaultValues().Digitizer);
    EXPECT_EQ(loaded.PhotoInput, values.PhotoInput);

    // Without config.dat neither is read.
    fs::remove(paths.config);
    loaded = DefaultValues();
    LoadConfig(loaded, nullptr, paths);
    EXPECT_EQ(loaded.PhotoInput, CPhotoInputSettings{});
}

}  // namespace
