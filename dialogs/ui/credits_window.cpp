/*
 * Builds a fixed-size credits dialog that stays on top. Each credit line becomes a Tahoma label at
 * x 24 and at that line's y. A page opens on click, and an OK button accepts.
 */
#include "dialogs/ui/credits_window.h"

#include <QPushButton>

#include "kit/ui/desktop_services.h"
#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "i18n/credits.h"
#include "kit/ui/clickable_label.h"

namespace ol::ui {

TForm12::TForm12(const LanguageTable& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString::fromStdString(texts.line(169)));
  setFixedSize(500, 503);
  QFont font(QStringLiteral("Tahoma"));
  font.setPixelSize(13);
  font.setStyleStrategy(QFont::PreferAntialias);
  auto* placement = new FixedPlacement(*this);
  for (const CreditLine& credit : CreditLines(texts)) {
    auto* label = new ClickableLabel(QString::fromStdString(credit.text), this);
    label->setObjectName(QString::fromStdString(credit.label));
    label->setFont(font);
    // The label is sized to its text before it is placed.
    label->adjustSize();
    placement->move(*label, {24, credit.y});
    // Only lines that show a link get the pointing hand and the page as tooltip. A page without
    // showsLink still opens on click.
    if (credit.showsLink) {
      label->setCursor(Qt::PointingHandCursor);
      label->setToolTip(QString::fromStdString(credit.page));
    }
    if (!credit.page.empty())
      label->onClick = [page = credit.page] { Guarded([&] { Desktop().openUrl(page); }); };
  }
  auto* button1 = new QPushButton(QStringLiteral("OK"), this);
  placement->place(*button1, {208, 449, 75, 25});
  connect(button1, &QPushButton::clicked, this, &QDialog::accept);
}

// Looks the label up by the object name taken from credit.label. findChild gives null when no
// child has that name.
ClickableLabel* TForm12::label(const QString& name) const { return findChild<ClickableLabel*>(name); }

}  // namespace ol::ui
