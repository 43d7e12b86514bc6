// The Help menu: online help, the update check, the donation, credits and
// About windows.
#include "app/download.h"
#include "app/ui/about_window.h"
#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "app/web_links.h"
#include "dialogs/ui/credits_window.h"
#include "dialogs/ui/donation_window.h"

namespace ol::ui {

namespace {

// Asks with an empty title and the question icon; the online-help and update commands act only
// when this returns true.
bool AskOkCancel(const std::string& text) {
  return Dialogs().ask(QString::fromStdString(text), QString(), QMessageBox::Question);
}

}  // namespace

// Does nothing while an effect runs; otherwise the help page opens only after the user agrees to
// the message.
void TForm1::Aideenligne1Click() {
  if (program_.flags.Processing) return;
  if (AskOkCancel(messages_.MsgOnlineHelp)) Desktop().openUrl(MakerPage(kHelpPath));
}

void TForm1::Check4Update() {
  // The fetch reads at most kVersionTextBytes of the version text, and that count is also its
  // limit; unlike the other Help commands, this one does not check Processing.
  const DownloadLimits limits{5'000, 10'000, kVersionTextBytes};
  // The wait cursor covers the blocking fetch and comparison, and is restored before any message
  // box appears.
  setBusyCursor(true);
  const UpdateCheck check = CompareVersionText(
      HttpGetFirstBytes(MakerPage(kVersionTextPath), kVersionTextBytes, limits), windowTitle().toStdString());
  setBusyCursor(false);
  // A result other than OtherVersion or UpToDate, such as a failed fetch, shows nothing.
  if (check.result == UpdateResult::OtherVersion) {
    if (AskOkCancel(messages_.MsgNewVersion + " " + check.version + " ?"))
      Desktop().openUrl(MakerPage(kDownloadPath));
  } else if (check.result == UpdateResult::UpToDate) {
    Dialogs().inform(QString::fromStdString(messages_.MsgUpToDate));
  }
}

void TForm1::Unpetitcaf1Click() {
  if (program_.flags.Processing) return;
  // The dialog lives on the stack; runModal blocks until it closes, so it is destroyed when the
  // method returns.
  TForm8 donation(*table_, program_.stored.LanguageName, this);
  Dialogs().runModal(donation);
}

void TForm1::Remerciements1Click() {
  if (program_.flags.Processing) return;
  TForm12 credits(*table_, this);
  Dialogs().runModal(credits);
}

void TForm1::About2Click() {
  if (program_.flags.Processing) return;
  TForm3 about(*table_, program_.stored.LanguageName, this);
  Dialogs().runModal(about);
}

}  // namespace ol::ui
