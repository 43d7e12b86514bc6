/*
 * Holds the checks run after each event of the random walk, each returning an empty string when
 * its rule holds or a sentence naming what broke. The pane check compares painted images with the
 * document's rasters. The preview check renders the preview's crop again on copies of the program
 * state, with the seed of the last render. The stacking check reads the window manager's order,
 * the screen check each shown window's frame, and the text check matches every shown text against
 * the texts of all embedded language tables.
 */
#include "tests/ui/wm/walk_checks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QWindow>
#include <map>
#include <set>

#include "app/ui/main_window.h"
#include "i18n/languages.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/window_stacking.h"
#include "platform/random.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/wm/walk_events.h"

namespace ol::ui {

namespace {

// QImage equality compares size, format and every pixel, so a picture of the right size but a
// stale content also counts as different.
QString PictureDiffers(const char* pane, const QImage& painted, const Raster& held) {
  if (painted == ToQImage(held)) return {};
  return QStringLiteral("the %1 pane paints a %2 x %3 picture other than the document's %4 x %5 one")
      .arg(QLatin1String(pane))
      .arg(painted.width())
      .arg(painted.height())
      .arg(held.width())
      .arg(held.height());
}

// The preview is judged only when nothing can still change it: no render pending on Timer1, no
// effect or manual brush running, no abort under way, no drag in the preview, and a source to
// render from.
bool PreviewSettled(TForm4& form4, const Program& p) {
  return form4.isVisible() && !form4.thumbnailShown() && !p.flags.Processing && !p.flags.ManualBrushMode &&
         p.flags.RunningEffect == 0 && !p.flags.AbortRequested && !form4.Timer1().running() &&
         !form4.preview().dragging() && !p.doc.source.empty();
}

// The preview's crop rendered again with the generator's seed of its last render.
Raster RenderedAgain(TForm4& form4, Program& p) {
  // Renders into a fresh LivePreview at the same crop, on copies of the document and settings with
  // fresh flags and progress, so the check leaves the program's own state untouched.
  LivePreview again;
  again.X = form4.preview().X;
  again.Y = form4.preview().Y;
  Document doc = p.doc;
  EffectSettings settings = p.settings;
  RunFlags flags;
  ProgressChannel progress;
  PreviewEnv env{doc, settings, flags, p.store, progress, true, {}, {}, {}, {}};
  RandomGenerator& random = globalRandom();
  // The global generator's seed is swapped for the one the last render used and put back
  // afterwards, so the program's later random draws continue as if no check had run.
  const std::uint32_t kept = random.seed;
  random.seed = form4.preview().renderSeed();
  again.tick(env);
  random.seed = kept;
  return again.picture;
}

// The program's windows in the window manager's order, each with the
// window it is transient for.
QString StackedWindows(const std::vector<WId>& order) {
  // For each id in the window manager's order, finds the top-level widget with that id and names
  // its class, adding the class of the window it is transient for, as in "TForm4 for TForm1".
  QStringList names;
  for (WId id : order)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->internalWinId() == id) {
        const QWindow* owner = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        const QWidget* ownerWidget = nullptr;
        for (QWidget* o : QApplication::topLevelWidgets())
          if (owner && o->windowHandle() == owner) ownerWidget = o;
        names << ClassOf(w) + (ownerWidget ? QStringLiteral(" for ") + ClassOf(ownerWidget) : QString());
      }
  return names.join(QStringLiteral(", "));
}

// Strips mnemonic ampersands so menu and button texts match table lines: "&File" becomes "File",
// and "a && b" keeps only the first ampersand of the pair, giving "a & b".
QString Plain(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)")))
      .replace(QStringLiteral("&&"), QStringLiteral("&"))
      .trimmed();
}

// Needs two letters in a row, so numbers, single letters and punctuation such as "10%" or "x" are
// never taken as language texts.
bool Worded(const QString& text) {
  return text.size() >= 2 && text.contains(QRegularExpression(QStringLiteral("\\p{L}{2}")));
}

std::set<QString> TextsOf(const LanguageTable& table) {
  std::set<QString> texts;
  // Each table line is cleaned with Plain before the Worded test, so stored and shown texts
  // compare in the same form.
  for (int n = 0; n <= table.size(); ++n) {
    const QString t = Plain(QString::fromStdString(table.line(n)));
    if (Worded(t)) texts.insert(t);
  }
  return texts;
}

// Every language's texts, with the languages that hold each.
const std::map<QString, QStringList>& TextsOfEveryLanguage() {
  // Built once per process from every embedded language, mapping each text to the names of all
  // languages that hold it, e.g. a text shared by two languages maps to both names.
  static const std::map<QString, QStringList> all = [] {
    std::map<QString, QStringList> texts;
    for (const Language& language : kLanguages)
      for (const QString& t : TextsOf(EmbeddedTable(language.table)))
        texts[t] << QString::fromLatin1(language.name);
    return texts;
  }();
  return all;
}

void AddMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
  for (const QAction* a : actions)
    if (a->isVisible() && !a->isSeparator()) texts << a->text();
}

// The texts a user reads in the window.
QStringList ShownTexts(QWidget* window) {
  // Starts with the title, then reads visible children that belong to this window itself, not to a
  // child window; rich-text labels are left out because their markup would never match a table
  // line.
  QStringList texts{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != window) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
      texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    if (auto* bar = qobject_cast<QMenuBar*>(w)) AddMenuTexts(bar->actions(), texts);
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  }
  // A popup menu is a window of its own, so its items are read from its actions rather than from a
  // child menu bar.
  if (auto* menu = qobject_cast<QMenu*>(window)) AddMenuTexts(menu->actions(), texts);
  return texts;
}

}  // namespace

QString PanesDisagree(TForm1& main) {
  const Document& doc = main.program().doc;
  // The source pane is checked only when the drawing pane matches, so at most one broken rule is
  // reported.
  QString broken = PictureDiffers("drawing", main.drawingPane().picture(), doc.drawing);
  if (broken.isEmpty()) broken = PictureDiffers("source", main.sourcePane().picture(), doc.source);
  return broken;
}

QString PreviewStale(TForm1& main) {
  TForm4* form4 = main.parametersWindow();
  Program& p = main.program();
  // No parameters window, or a preview still busy, gives no verdict rather than a failure.
  if (!form4 || !PreviewSettled(*form4, p)) return {};
  if (form4->previewRenders() == 0) return QStringLiteral("the idle preview was never rendered");
  // Painting 7 seeds the generator from the clock's milliseconds: no second
  // render repeats its first.
  constexpr int kClockSeeded = 15;
  if (p.settings.EffectIndex == kClockSeeded) return {};
  // Equal pictures mean the preview shows exactly what the current settings produce on the current
  // source.
  if (RenderedAgain(*form4, p) == form4->preview().picture) return {};
  return QStringLiteral("the idle preview is not the render of effect %1's current settings")
      .arg(p.settings.EffectIndex);
}

QString ModalMisplaced(QWidget& modal) {
  if (QApplication::activeWindow() != &modal)
    return QStringLiteral("the modal %1 is not the active window (%2 is)")
        .arg(ClassOf(&modal), QApplication::activeWindow() ? ClassOf(QApplication::activeWindow()) : "none");
  // The order runs from the bottom of the stack, so a larger index lies higher; a shown window
  // above the modal one breaks the rule.
  const std::vector<WId> order = WindowManagerStacking();
  auto place = [&](const QWidget* w) {
    return std::find(order.begin(), order.end(), w->winId()) - order.begin();
  };
  // An invisible modal window, by opacity, and one the window manager does not list are not
  // judged.
  if (Unseen(&modal)) return {};
  const auto modalPlace = place(&modal);
  if (modalPlace == std::ssize(order)) return {};  // the window manager does not list it
  for (QWidget* w : ShownWindows()) {
    const auto at = place(w);
    if (w != &modal && at != std::ssize(order) && at > modalPlace)
      return QStringLiteral("the modal %1 lies beneath %2 (stacked from the bottom: %3)")
          .arg(ClassOf(&modal), ClassOf(w), StackedWindows(order));
  }
  return {};
}

QString WindowsOffScreen() {
  for (QWidget* w : ShownWindows()) {
    if (Unseen(w)) continue;
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect frame = FrameOf(*w);
    // Uses the screen's full geometry, not the available area, and falls back to the primary
    // screen for a window that reports none.
    if (!screen->geometry().contains(frame)) {
      QString where;
      QDebug(&where) << frame << "on" << screen->geometry();
      return QStringLiteral("%1 \"%2\" lies partly off the screen: %3")
          .arg(ClassOf(w), w->windowTitle(), where);
    }
  }
  return {};
}

// Where the system has no translation of Qt for the language (Debian has
// none for Afrikaans, Greek, Romanian, Serbian and Swedish), Qt's own
// dialogs, and the boxes they open, speak English.
bool InQtsEnglishDialog(const QWidget* window) {
  // When Qt's own translator returns something other than "Cancel", its dialogs are translated and
  // no English exemption applies.
  if (QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel")) return false;
  // Walks up the parents so a box opened by a file, font or colour dialog is exempt too.
  for (; window; window = window->parentWidget())
    if (qobject_cast<const QFileDialog*>(window) || qobject_cast<const QFontDialog*>(window) ||
        qobject_cast<const QColorDialog*>(window))
      return true;
  return false;
}

QString ForeignTexts(TForm1& main) {
  const std::set<QString> current = TextsOf(main.texts());
  const auto& every = TextsOfEveryLanguage();
  QList<QWidget*> windows = ShownWindows();
  // ShownWindows leaves out popups, so the open popup is added to be read as well.
  if (QWidget* popup = QApplication::activePopupWidget()) windows << popup;
  for (QWidget* window : windows) {
    if (InQtsEnglishDialog(window)) continue;
    for (const QString& shown : ShownTexts(window)) {
      const QString text = Plain(shown);
      const auto found = every.find(text);
      // A text is foreign only if some language table holds it and the current table does not;
      // texts in no table, such as file names or numbers, always pass.
      if (found != every.end() && !current.count(text))
        return QStringLiteral("%1 shows \"%2\" of %3, not of the current language")
            .arg(ClassOf(window), text, found->second.join(QLatin1Char(',')));
    }
  }
  return {};
}

}  // namespace ol::ui
