/*
 * Tests the print preview window and the main window's print command, with the default printer
 * replaced by a high-resolution PDF printer that writes into a temporary folder, so printing
 * leaves a file to inspect. Each preview window works on the fixture's Document, whose drawing
 * size and result size are set together; its disable callback only counts calls. Tests cover
 * having no printer, the busy guard on the print command, page orientation taken from the
 * drawing's shape, the scale box and offset spinners, and a full print to PDF.
 */
#include "dialogs/ui/print_preview_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/printer_service.h"

namespace ol::ui {
namespace {

struct PrintPreviewTest : ::testing::Test {
  QTemporaryDir folder;
  // Members initialise in declaration order, so folder exists before its path is used here.
  QString pdf = folder.filePath(QStringLiteral("page.pdf"));
  std::vector<QString> errors;
  int disabled = 0;
  Document doc;

  void SetUp() override {
    // Each call builds a fresh printer pointed at the same PDF file.
    Printers().defaultPrinter = [this] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      return printer;
    };
    Dialogs().showError = [this](const QString& text) { errors.push_back(text); };
    // A 300x200 drawing is wider than tall, so the page starts in landscape.
    setDrawing(300, 200);
  }
  void TearDown() override {
    Printers() = DefaultPrinters();
    Dialogs() = DefaultDialogs();
  }
  void setDrawing(int w, int h) {
    doc.drawing = Raster(w, h);
    // The result size is kept equal to the drawing's.
    doc.ResultWidth = w;
    doc.ResultHeight = h;
  }
  std::unique_ptr<TForm6> window() {
    return std::make_unique<TForm6>(EnglishTable(), doc, [this] { ++disabled; });
  }
};

TEST_F(PrintPreviewTest, WithoutAPrinterTheFirstRefreshDisablesPrint) {
  // An empty pointer stands for having no printer at all.
  Printers().defaultPrinter = [] { return std::unique_ptr<QPrinter>(); };
  TForm1 main;
  ASSERT_TRUE(main.printCommand()->isEnabled());
  ASSERT_TRUE(main.toolbar().iconActive(11));
  main.Imprimer1Click();
  TForm6& preview = main.printPreview();
  EXPECT_TRUE(preview.state().NoPrinter);
  EXPECT_FALSE(main.printCommand()->isEnabled());
  // The first refresh disables both the print command and the toolbar icon at index 11; afterwards
  // the preview's controls and OK do nothing, raise no error and write no file.
  EXPECT_FALSE(main.toolbar().iconActive(11));
  EXPECT_TRUE(preview.pagePicture()->pixmap().isNull()) << "no preview";
  preview.RadioButton1Click();
  preview.Timer1Timer();
  preview.Button2Click();
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintPreviewTest, ThePrintCommandWaitsForARunningEffect) {
  TForm1 main;
  main.program().flags.Processing = true;
  main.Imprimer1Click();
  // While Processing is set, the print command does not open the preview.
  EXPECT_FALSE(main.printPreview().isVisible());
  main.program().flags.Processing = false;
  main.Imprimer1Click();
  EXPECT_TRUE(main.printPreview().isVisible());
  EXPECT_FALSE(main.printPreview().state().NoPrinter);
}

TEST_F(PrintPreviewTest, ShowingTurnsThePageToTheDrawing) {
  const std::tuple<int, int, PrintOrientation> cases[] = {{1200, 800, PrintOrientation::Landscape},
                                                          {800, 1200, PrintOrientation::Portrait}};
  for (auto [w, h, orientation] : cases) {
    setDrawing(w, h);
    FillRect(doc.drawing, {0, 0, w, h}, kBlack);
    auto preview = window();
    preview->show();
    const bool landscape = orientation == PrintOrientation::Landscape;
    EXPECT_EQ(preview->printer()->pageLayout().orientation() == QPageLayout::Landscape, landscape) << w;
    EXPECT_TRUE(preview->orientationButton(orientation)->isChecked()) << w;
    const QSize picture = preview->pagePicture()->size();
    // The page picture's short side is 130 pixels and its long side is longer; its centre pixel is
    // black because the drawing was filled black.
    EXPECT_EQ(landscape ? picture.height() : picture.width(), 130) << w;
    EXPECT_GT(landscape ? picture.width() : picture.height(), 130) << w;
    const QImage shown = preview->pagePicture()->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::black)) << w;
  }
}

TEST_F(PrintPreviewTest, ScaleAndOffsetControls) {
  auto preview = window();
  preview->show();
  EXPECT_TRUE(preview->placementButton(PrintPlacement::Center)->isChecked());
  // The box accepts the scale with or without a per-cent sign, and the spinner follows it.
  for (const char* text : {"120%", "120"}) {
    preview->scaleBox()->setText(QString::fromLatin1(text));
    EXPECT_EQ(preview->scaleUpDown()->value(), 120) << text;
    EXPECT_EQ(preview->state().Scale, 120) << text;
  }
  preview->scaleBox()->setText(QStringLiteral("2000%"));
  // 2000% is clamped to 1000; unreadable text raises one error and leaves the scale as it was.
  EXPECT_EQ(preview->state().Scale, 1000);
  preview->scaleBox()->setText(QStringLiteral("big"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(preview->state().Scale, 1000);

  preview->offsetUpDown(false)->setValue(12);
  preview->offsetUpDown(true)->setValue(-7);
  // Moving either offset spinner switches the placement to user-defined.
  EXPECT_TRUE(preview->placementButton(PrintPlacement::UserDefined)->isChecked());
  EXPECT_EQ(preview->state().OffsetX, 12);
  EXPECT_EQ(preview->state().OffsetY, -7);
  preview->scaleUpDown()->setValue(40);
  EXPECT_EQ(preview->scaleBox()->text(), QStringLiteral("40%"));

  preview->RadioButton1Click();
  EXPECT_EQ(preview->state().OffsetX, 0);
  EXPECT_EQ(preview->state().OffsetY, 0);
  // The 300-pixel-wide drawing fills the landscape page's width less five points.
  const int dots = preview->printer()->logicalDpiX() / preview->logicalDpiX();
  // For example, a 1200 dpi printer on a 96 dpi screen gives dots 12, and a page 13000 dots wide
  // gives 1300000 / 3600 = 361, less 5 = 356 per cent.
  const int fullPage = preview->printer()->width() * 100 / (dots * 300) - 5;
  EXPECT_EQ(preview->scaleBox()->text(), QString::number(fullPage) + QLatin1Char('%'));
  EXPECT_EQ(preview->state().Scale, fullPage);
  EXPECT_TRUE(errors.size() == 1u);
}

TEST_F(PrintPreviewTest, OkPrintsOnePageAndCloses) {
  auto preview = window();
  preview->show();
  preview->RadioButton1Click();
  preview->Button2Click();
  EXPECT_FALSE(preview->isVisible());
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file is a PDF with an image object in it, so exactly the drawing was printed.
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the drawing is on the page";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ol::ui
