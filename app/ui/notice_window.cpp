/*
 * Builds the licence dialog with two read-only text panes, one holding the English notice and one
 * the French, and shows only the one that matches the interface language.
 */
#include "app/ui/notice_window.h"

#include <QPlainTextEdit>

#include "i18n/letters.h"

namespace ol::ui {

namespace {

QPlainTextEdit* NoticeMemo(QWidget* parent, bool french) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setGeometry(0, 0, 650, 211);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setFocusPolicy(Qt::NoFocus);
  // With no focus and no text interaction, the pane shows no caret and its text cannot be
  // selected.
  memo->setTextInteractionFlags(Qt::NoTextInteraction);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  memo->setFont(font);
  // The window style's colours, the text dimmed.
  QPalette colours = memo->palette();
  colours.setColor(QPalette::Text, colours.color(QPalette::PlaceholderText));
  colours.setColor(QPalette::Base, colours.color(QPalette::Window));
  memo->setPalette(colours);
  const std::string_view text = NoticeText(french);
  memo->setPlainText(QString::fromUtf8(text.data(), qsizetype(text.size())));
  return memo;
}

}  // namespace

TCopyright::TCopyright(bool french, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      french_(french) {
  setFixedSize(650, 211);
  // Both panes fill the whole dialog and lie on top of each other. shownMemo returns the same pane
  // that the visibility settings below leave showing.
  memo1_ = NoticeMemo(this, false);
  memo2_ = NoticeMemo(this, true);
  memo1_->setVisible(!french);
  memo2_->setVisible(french);
}

}  // namespace ol::ui
