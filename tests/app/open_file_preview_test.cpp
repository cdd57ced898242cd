// The open dialog's preview: the picture a design file carries, read without
// opening the design; and the frame's file dialogs start in the program's
// folder when there is no last design.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "app/design_doc.h"
#include "app/main_frame.h"
#include "app/open_file_preview.h"
#include "app/pattern_list_bar.h"
#include "app/style_picture_bar.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/data_root.h"
#include "settings/config_values.h"

namespace {

std::string WriteStyleWithPreview(const QTemporaryDir& dir, const char* name) {
    CGStyle style;
    style.SetStyleName("Coat A");
    style.InsertSize(0, "M", 0, 1, "", 1);
    CPolylineRec line;
    line.colour = 0x0000FF;   // red
    line.kind = 1;
    line.points = {{10, 20}, {100, 20}, {100, 90}};
    style.SetPreview(0xFFFFFF, {line});
    std::string path = dir.filePath(name).toStdString();
    CArchive ar(path, CArchive::store);
    WriteStyleStream(style, ar, true);
    ar.Close();
    return path;
}

TEST(OpenFilePreview, ADesignFileGivesItsPreviewAndOtherFilesNone) {
    QTemporaryDir dir;
    std::string path = WriteStyleWithPreview(dir, "coat.kvt");
    std::optional<CDesignPreview> preview = ReadDesignPreview(path);
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->styleName, "Coat A");
    ASSERT_EQ(preview->lines.size(), 1u);
    QImage image = RenderDesignPreview(*preview);
    EXPECT_EQ(image.size(), QSize(166, 130));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 60), QColor(Qt::white));

    std::string text = dir.filePath("notes.kvt").toStdString();
    std::ofstream(text) << "not a design";
    EXPECT_FALSE(ReadDesignPreview(text).has_value());
    EXPECT_FALSE(ReadDesignPreview(dir.filePath("missing.kvt").toStdString()).has_value());
    // A design file cut short has no preview, and reading it does not fail hard.
    std::filesystem::resize_file(path, 40);
    EXPECT_FALSE(ReadDesignPreview(path).has_value());
}

TEST(OpenFilePreview, TheDialogShowsThePreviewOnlyWhileItsSwitchIsOn) {
    QTemporaryDir dir;
    std::string path = WriteStyleWithPreview(dir, "coat.kvt");
    CPreviewFileDlg dialog(nullptr, dir.path() + "/*.kvt", QString::fromUtf8("设计文件(*.kvt)|*.kvt|"), true);
    EXPECT_TRUE(dialog.IsPreviewOn());
    EXPECT_TRUE(dialog.ShowPreviewOf(QString::fromStdString(path)));
    EXPECT_FALSE(dialog.ShowPreviewOf(dir.path()));
    CPreviewFileDlg off(nullptr, dir.path(), QString::fromUtf8("设计文件(*.kvt)|*.kvt|"), false);
    EXPECT_FALSE(off.ShowPreviewOf(QString::fromStdString(path)));
}

TEST(OpenFilePreview, WithoutALastDesignTheDialogsStartInTheProgramsFolder) {
    const std::string saved = Config().LastDesignFolder;
    Config().LastDesignFolder.clear();
    CMainFrame frame;
    EXPECT_EQ(frame.FileCommands().Settings().defaultFolder, qmkvt::DataRoot().string());
    Config().LastDesignFolder = saved;
}

TEST(OpenFilePreview, TheListAndThePictureFollowTheDocumentsStyle) {
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath("coat.png")));
    CDesignDoc doc;
    doc.NewStyle();
    CGStyle* style = doc.GetStyle();
    style->SetPicturePath(dir.filePath("coat.png").toStdString());
    for (int i = 0; i < 3; ++i) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style));
        p->SetName("P" + std::to_string(i));
        if (i == 2) p->SetLinkedTwinFlag(1);
    }
    CMainFrame frame;
    frame.AttachDocument(&doc);
    CPatternListBox* list = frame.GetPatternListBar()->GetListBox();
    ASSERT_EQ(list->count(), 2);   // the linked twin is not listed
    EXPECT_EQ(list->item(1)->text(), "P1");
    EXPECT_EQ(list->GetLinePattern(1), style->GetPatternAt(1));
    EXPECT_TRUE(frame.GetStylePictureBar()->HasPicture());
    list->setCurrentRow(1);
    EXPECT_EQ(frame.GetPatternListBar()->GetCurrentPattern(), style->GetPatternAt(1));
    doc.NewStyle();   // a new style: no patterns, no picture
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(frame.GetStylePictureBar()->HasPicture());
    frame.AttachDocument(nullptr);
}

}  // namespace
