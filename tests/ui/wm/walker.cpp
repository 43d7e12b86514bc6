#include "tests/ui/wm/walker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

#include "app/ui/full_screen_window.h"
#include "kit/ui/desktop_services.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/idle_handler.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "platform/random.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/wm/walk_checks.h"

namespace ol::ui {

namespace {

constexpr qint64 kSettleLimitMs = 180000;  // a run or a window that never settles is a hang
constexpr qint64 kFrameStillMs = 250;

// The desktop's services without a browser or other programs.
struct QuietDesktop {
  QuietDesktop(const QString& folder) : kept(Desktop()) {
    Desktop().openUrl = [](const std::string&) {};
    Desktop().run = [](const ExternalCommand&) { return -1; };
    Desktop().documentsFolder = [folder] { return folder.toStdString(); };
  }
  ~QuietDesktop() { Desktop() = kept; }
  DesktopServices kept;
};

// What the program writes into its current folder (a batch without an
// output folder, a dialog's first folder) goes into the walk's own.
struct WorkingFolder {
  explicit WorkingFolder(const QString& folder) : kept(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~WorkingFolder() { QDir::setCurrent(kept); }
  QString kept;
};

class Walker {
 public:
  Walker(const WalkPlan& plan, const WalkFiles& files) : plan_(plan), files_(files), random_(plan.seed) {}

  WalkOutcome run() {
    QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).removeRecursively();
    globalRandom().seed = plan_.seed;
    QuietDesktop desktop(files_.folder);
    WorkingFolder working(files_.folder);
    JourneyWindows windows;
    Dialogs() = DefaultDialogs();  // the real boxes and dialogs, answered by the walk
    ObserveFaults([this](const QString& text) { exceptions_ << text; });
    windows.main->setFullScreenWindow(new TForm7(windows.main.get()));
    windows.start(FromQImage(QImage(files_.photo)));
    main_ = windows.main.get();
    clock_.start();
    settling_.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this] { pollSafely(false); });
    poll.start(5);
    // Made after the main window's, so it runs just after the program's idle handler.
    IdleHandler idle([this] { idleMoment(); });
    RunUntil([this] { return done_ && open_.empty() && !main_->program().flags.Processing; }, 1 << 30);
    ObserveFaults({});
    return outcome_;
  }

 private:
  void pollSafely(bool atIdle) {
    if (done_) return windUp();
    try {
      poll(atIdle);
    } catch (const std::exception& e) {
      fail(QStringLiteral("exception: the walk itself: %1").arg(QString::fromUtf8(e.what())));
    }
  }

  void poll(bool atIdle) {
    if (!exceptions_.isEmpty())
      return fail(QStringLiteral("exception: a fault's box: ") + exceptions_.takeFirst());
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* popup = QApplication::activePopupWidget();
    const Program& p = main_->program();
    // A run inside an unseen modal loop (a script's wait) is a run like another.
    const bool unseenWait = !popup && modal && Unseen(modal);
    if ((popup || modal) && !unseenWait) return onTop(popup ? popup : modal, !popup);
    modalSteps_ = 0;
    if (p.flags.Processing || unseenWait) return duringRun();
    runSeen_ = false;
    if (!open_.empty() || PumpDepth() != 0) return waitFor("the last event to end");
    if (p.flags.AbortRequested || main_->Timer1().running() ||
        (main_->parametersWindow() && main_->parametersWindow()->Timer1().running()))
      return waitFor("the program to become idle");
    if (!framesStill()) return waitFor("the windows to keep still");
    // What holds at rest is checked once the program's idle handler has had
    // its turn: a poll may run between a change and the idle moment.
    if (!atIdle) return void(restSeen_ = true);
    check(PanesDisagree(*main_), "pane");
    check(PreviewStale(*main_), "preview");
    checkWindows();
    if (!done_) next();
  }

  void idleMoment() {
    if (!restSeen_ || done_) return;
    restSeen_ = false;
    pollSafely(true);
  }

  // A modal window or pop-up menu: once it is shown and active, the checks, then an event in it.
  void onTop(QWidget* window, bool modal) {
    if (lastOpen()) {
      // The event still works in the window it was sent to, or in the menu it opened.
      if (window == topAtSend_) return waitFor("the event in the window to end");
      if (!modal && sinceSend_.elapsed() < 5000) return waitFor("the event in its menu to end");
    }
    // On a busy machine the window manager may take seconds to focus and raise a modal window.
    const bool ready = window->isVisible() && framesStill() && (!modal || ModalMisplaced(*window).isEmpty());
    if (!ready && settling_.elapsed() < kSettleLimitMs)
      return waitFor("the window on top to be shown and active");
    if (modal) check(ModalMisplaced(*window), "modal");
    if (modalSteps_ > 60)
      fail(QStringLiteral("hang: %1 stays open after 60 events in it").arg(ClassOf(window)));
    checkWindows();
    if (done_) return;
    ++modalSteps_;
    next();
  }

  // During a run the user may press a key or click before it ends.
  void duringRun() {
    if (!runSeen_) {
      runSeen_ = true;
      runStartedByLast_ = true;
      runClock_.start();
      interruptAt_ = std::uniform_int_distribution<int>(0, 4000)(random_);
    }
    if (runClock_.elapsed() > kSettleLimitMs) return fail(QStringLiteral("hang: the run never ends"));
    if (runClock_.elapsed() < interruptAt_ || (lastOpen() && !runStartedByLast_)) return;
    interruptAt_ = runClock_.elapsed() + std::uniform_int_distribution<int>(500, 4000)(random_);
    runStartedByLast_ = false;
    next();
  }

  void waitFor(const char* what) {
    if (settling_.elapsed() > kSettleLimitMs)
      fail(QStringLiteral("hang: waited 180 s for ") + QLatin1String(what));
  }

  bool framesStill() {
    bool still = true;
    for (QWidget* w : ShownWindows()) {
      const QRect now = FrameOf(*w);
      auto& [frame, since] = frames_[w];
      if (frame != now) {
        frame = now;
        since = clock_.elapsed();
      }
      if (clock_.elapsed() - since < kFrameStillMs) still = false;
    }
    return still || settling_.elapsed() > 5000;
  }

  void checkWindows() {
    check(WindowsOffScreen(), "screen");
    check(ForeignTexts(*main_), "texts");
  }

  void check(const QString& broken, const char* rule) {
    if (!broken.isEmpty() && !done_) fail(QLatin1String(rule) + QStringLiteral(": ") + broken);
  }

  void fail(const QString& why) {
    if (done_) return;
    if (outcome_.failure.isEmpty()) outcome_.failure = why;
    done_ = !plan_.goOn || why.startsWith(QLatin1String("hang"));
    QString kind = why;
    kind.remove(QRegularExpression(QStringLiteral("[0-9]")));
    if (!plan_.goOn || !kinds_.insert(kind).second) return;
    outcome_.failures << QStringLiteral("event %1: %2").arg(sent_).arg(why);
    std::fprintf(stderr, "walk %u FAILS at event %d: %s\n", plan_.seed, sent_, qPrintable(why));
  }

  bool lastOpen() const { return !open_.empty() && open_.back() == sent_; }

  void next() {
    if (!plan_.replay &&
        (plan_.milliseconds ? clock_.elapsed() >= plan_.milliseconds : sent_ >= plan_.events))
      return void(done_ = true);
    if (plan_.replay && sent_ >= int(plan_.replay->size())) return void(done_ = true);
    const WalkEvent e = plan_.replay ? (*plan_.replay)[sent_] : Choose(random_, files_, modalSteps_);
    outcome_.events.push_back(e);
    const int id = ++sent_;
    if (plan_.log) {
      std::fprintf(stderr, "walk %u event %d: %s\n", plan_.seed, id, qPrintable(e.describe()));
      std::fflush(stderr);
    }
    open_.push_back(id);
    topAtSend_ = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                   : QApplication::activeModalWidget();
    settling_.start();
    sinceSend_.start();
    QTimer::singleShot(0, qApp, [this, e, id] {
      Perform(e);
      std::erase(open_, id);
      settling_.start();
    });
  }

  // Once the walk stops, the run stops and every modal loop ends, so that
  // the events blocked in them return. Not every modal window is a dialog:
  // a batch shows the drawing-parameters window modally.
  void windUp() {
    main_->program().flags.AbortRequested = main_->program().flags.Processing;
    QWidget* modal = QApplication::activeModalWidget();
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else if (modal)
      modal->close();
  }

  const WalkPlan& plan_;
  const WalkFiles& files_;
  WalkRandom random_;
  TForm1* main_ = nullptr;
  QStringList exceptions_;
  WalkOutcome outcome_;
  bool done_ = false;
  int sent_ = 0;
  std::vector<int> open_;        // the events whose input is still being handled
  QPointer<QWidget> topAtSend_;  // the pop-up menu or modal window that the last event went to
  int modalSteps_ = 0;
  bool runSeen_ = false, runStartedByLast_ = false;
  bool restSeen_ = false;  // a poll found the program at rest: the next idle moment checks it
  qint64 interruptAt_ = 0;
  QElapsedTimer clock_, settling_, sinceSend_, runClock_;
  std::map<const QWidget*, std::pair<QRect, qint64>> frames_;
  std::set<QString> kinds_;
};

QString RuleOf(const QString& failure) { return failure.section(QLatin1Char(':'), 0, 0); }

}  // namespace

WalkOutcome Walk(const WalkPlan& plan, const WalkFiles& files) { return Walker(plan, files).run(); }

std::vector<WalkEvent> Shrink(const WalkPlan& plan, const WalkFiles& files, std::vector<WalkEvent> failing,
                              qint64 budgetMs) {
  QElapsedTimer clock;
  clock.start();
  const QString rule = RuleOf(Walk({plan.seed, 0, 0, &failing, false}, files).failure);
  if (rule.isEmpty()) return failing;  // the list does not fail again: the walk depended on timing
  for (size_t chunk = failing.size() / 2; chunk >= 1 && clock.elapsed() < budgetMs; chunk /= 2) {
    for (size_t start = 0; start < failing.size() && clock.elapsed() < budgetMs;) {
      std::vector<WalkEvent> shorter(failing.begin(), failing.begin() + start);
      shorter.insert(shorter.end(), failing.begin() + std::min(failing.size(), start + chunk), failing.end());
      const WalkOutcome again = Walk({plan.seed, 0, 0, &shorter, false}, files);
      if (!again.failure.isEmpty() && RuleOf(again.failure) == rule)
        failing = again.events;
      else
        start += chunk;
    }
  }
  return failing;
}

}  // namespace ol::ui
