// The program in a Wayland session (headless sway, run-with-sway): the
// user's keys and clicks come from a keyboard and a pointer of the
// compositor, and what is checked is what the compositor holds: which
// window has the focus, which one is full screen, which one asks for the
// user's attention. Every wait is for a window event of the compositor.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "app/settings_file.h"

namespace ol {
namespace {

constexpr int kWaitMs = 30000;          // a limit for a wait that failed, not a delay
constexpr int kPresses = 5;             // a key the program was not ready for is pressed again
constexpr int kPressAnsweredMs = 5000;  // before the key is pressed again
constexpr char kParametersTitle[] = "Drawing parameters";
constexpr char kFramesTitle[] = "Frame parameters";
constexpr char kTextTitle[] = "Add text";
constexpr QPoint kFramesButton{128, 172};  // "..." beside "Add a frame", in the parameters window

// Linux input codes.
constexpr int kF10 = 68, kEsc = 1, kLeftCtrl = 29, kQ = 16, kT = 20;

QString Env(const char* name) { return qEnvironmentVariable(name); }

// The compositor's tree, and the windows in it.
struct Tree {
  QJsonObject root;

  // The first window whose title starts with `title`.
  std::optional<QJsonObject> window(const QString& title) const { return find(root, title, false); }
  // The main window: the one the compositor tiles (the others float).
  std::optional<QJsonObject> main() const { return find(root, QString(), true); }
  bool mainFocused() const {
    auto w = main();
    return w && (*w)["focused"].toBool();
  }
  bool focused(const QString& title) const {
    auto w = window(title);
    return w && (*w)["focused"].toBool();
  }
  bool fullScreen() const { return hasFullScreen(root); }
  bool someFocused() const { return hasFocused(root); }
  // The windows, for a failure's message.
  std::string describe() const {
    std::string text;
    describe(root, text);
    return text;
  }
  // The titles of the windows that ask for the user's attention.
  QStringList urgent() const {
    QStringList titles;
    collectUrgent(root, titles);
    return titles;
  }

 private:
  static QJsonArray children(const QJsonObject& node) {
    QJsonArray all = node["nodes"].toArray();
    for (const auto& n : node["floating_nodes"].toArray()) all.append(n);
    return all;
  }
  static bool isWindow(const QJsonObject& node) { return node["app_id"].isString(); }
  static std::optional<QJsonObject> find(const QJsonObject& node, const QString& title, bool tiled) {
    if (isWindow(node) && node["name"].toString().startsWith(title) && (!tiled || node["type"] == "con"))
      return node;
    for (const auto& child : children(node))
      if (auto found = find(child.toObject(), title, tiled)) return found;
    return std::nullopt;
  }
  static void describe(const QJsonObject& node, std::string& text) {
    if (isWindow(node))
      text +=
          QStringLiteral("\n  \"%1\"%2%3")
              .arg(node["name"].toString(), node["focused"].toBool() ? QStringLiteral(" focused") : QString(),
                   node["fullscreen_mode"].toInt() ? QStringLiteral(" full screen") : QString())
              .toStdString();
    for (const auto& child : children(node)) describe(child.toObject(), text);
  }
  static bool hasFullScreen(const QJsonObject& node) {
    if (isWindow(node) && node["fullscreen_mode"].toInt() == 1) return true;
    for (const auto& child : children(node))
      if (hasFullScreen(child.toObject())) return true;
    return false;
  }
  static bool hasFocused(const QJsonObject& node) {
    if (isWindow(node) && node["focused"].toBool()) return true;
    for (const auto& child : children(node))
      if (hasFocused(child.toObject())) return true;
    return false;
  }
  static void collectUrgent(const QJsonObject& node, QStringList& titles) {
    if (isWindow(node) && node["urgent"].toBool()) titles << node["name"].toString();
    for (const auto& child : children(node)) collectUrgent(child.toObject(), titles);
  }
};

Tree TreeNow() {
  QProcess swaymsg;
  swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
  swaymsg.waitForFinished(kWaitMs);
  return {QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object()};
}

// The compositor's window events, which each wait below is woken by.
class WindowEvents {
 public:
  WindowEvents() {
    events_.start(QStringLiteral("swaymsg"), {QStringLiteral("-m"), QStringLiteral("-t"),
                                              QStringLiteral("subscribe"), QStringLiteral("[\"window\"]")});
    events_.waitForStarted(kWaitMs);
  }
  ~WindowEvents() {
    events_.kill();
    events_.waitForFinished();
  }
  // Waits, from window event to window event, until the tree answers.
  bool waitFor(const std::function<bool(const Tree&)>& answer, int limitMs = kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!answer(TreeNow())) {
      if (clock.elapsed() > limitMs) return false;
      if (!events_.canReadLine()) events_.waitForReadyRead(1000);
      while (events_.canReadLine()) events_.readLine();
    }
    return true;
  }

 private:
  QProcess events_;
};

// A keyboard and a pointer that stay for the whole journey (wl-input).
class Input {
 public:
  Input() {
    input_.start(Env("OL_WL_INPUT"), {QStringLiteral("1600"), QStringLiteral("1000")});
    ready_ = answered("ready");
  }
  ~Input() {
    input_.closeWriteChannel();
    input_.waitForFinished(kWaitMs);
  }
  bool ready() const { return ready_; }
  bool send(const QString& command) {
    input_.write((command + '\n').toUtf8());
    return answered("ok");
  }
  bool keys(std::initializer_list<int> codes) {
    QString line = QStringLiteral("key");
    for (int code : codes) line += QStringLiteral(" %1").arg(code);
    return send(line);
  }
  // Moves the pointer to a point of the window (a negative offset counts
  // from the right or bottom edge) and clicks there.
  bool click(const QJsonObject& window, QPoint offset, const char* click = "click") {
    const QJsonObject rect = window["rect"].toObject();
    const int x = rect["x"].toInt() + (offset.x() < 0 ? rect["width"].toInt() : 0) + offset.x();
    const int y = rect["y"].toInt() + (offset.y() < 0 ? rect["height"].toInt() : 0) + offset.y();
    return send(QStringLiteral("move %1 %2").arg(x).arg(y)) && send(QString::fromLatin1(click));
  }

 private:
  bool answered(const char* word) {
    while (!input_.canReadLine())
      if (!input_.waitForReadyRead(kWaitMs)) return false;
    return input_.readLine().trimmed() == word;
  }
  QProcess input_;
  bool ready_ = false;
};

// The program started with a photograph, as the user starts it.
class Program {
 public:
  Program(const QString& home, const QString& photo) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    process_.setProcessEnvironment(env);
    process_.start(Env("OL_PROGRAM"), {photo});
  }
  ~Program() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
  }
  bool ended() { return process_.waitForFinished(kWaitMs) && process_.exitCode() == 0; }
  QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

 private:
  QProcess process_;
};

QString Photo() {
  const QDir backgrounds(QStringLiteral("/usr/share/backgrounds/mate/nature"));
  const QStringList photos = backgrounds.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  return photos.isEmpty() ? QString() : backgrounds.filePath(photos.first());
}

StoredSettings WrittenOnX11() {
  StoredSettings stored;
  stored.left = 123, stored.top = 45, stored.width = 1000, stored.height = 700;
  return stored;
}

// Start with a photo; F10 opens the drawing-parameters window; a click on
// the main window buries it and F10 brings it back with the focus; its
// frames button opens the frames window and Esc closes it; Ctrl+T opens the
// text window; a double click on the picture shows it full screen and Esc
// leaves it; Ctrl+Q in the main window quits. No window asks for the user's
// attention on the way. Twice, the
// second start with the settings file that the first one wrote.
TEST(WaylandJourney, F10BringsTheBuriedParametersWindowBackAndTheViewGoesFullScreen) {
  const QString photo = Photo();
  if (photo.isEmpty()) GTEST_SKIP() << "no photograph in /usr/share/backgrounds (mate-backgrounds)";
  QTemporaryDir home;
  const std::string settings =
      (home.path() + QStringLiteral("/config/Ombrelucidor/")).toStdString() + kSettingsFileName;
  QDir().mkpath(home.path() + QStringLiteral("/config/Ombrelucidor"));
  ASSERT_TRUE(WriteSettingsFile(settings, WrittenOnX11()));
  Input input;
  ASSERT_TRUE(input.ready()) << "no virtual keyboard and pointer";
  WindowEvents events;
  auto focused = [](const char* title) { return [=](const Tree& t) { return t.focused(title); }; };
  auto mainFocused = [](const Tree& t) { return t.mainFocused(); };
  auto pressUntil = [&](std::initializer_list<int> codes, const std::function<bool(const Tree&)>& answer) {
    for (int press = 0; press < kPresses; ++press)
      if (input.keys(codes) && events.waitFor(answer, kPressAnsweredMs)) return true;
    return false;
  };
  auto opened = [](const char* title) { return [=](const Tree& t) { return t.window(title).has_value(); }; };
  // A click the program was not ready for is clicked again, as long as it
  // opened nothing that a second click would land on.
  auto clickUntil = [&](const char* title, QPoint offset, const std::function<bool(const Tree&)>& answer) {
    for (int press = 0; press < kPresses && !answer(TreeNow()); ++press) {
      const auto window = TreeNow().window(title);
      if (!window || !input.click(*window, offset)) return false;
      events.waitFor(answer, kPressAnsweredMs);
    }
    return answer(TreeNow());
  };
  // So for a click on the main window that moved no focus (seen once in 45
  // runs on a busy machine).
  auto clickMainUntilFocused = [&](QPoint at) {
    for (int click = 0; click < kPresses; ++click)
      if (input.click(*TreeNow().main(), at) && events.waitFor(mainFocused, kPressAnsweredMs)) return true;
    return false;
  };

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "second start");
    Program program(home.path(), photo);
    ASSERT_TRUE(events.waitFor(mainFocused)) << program.errors().toStdString();
    // The main window takes the focus before the start-up ends, and the keys
    // before its end are not commands yet: the user presses again.
    ASSERT_TRUE(pressUntil({kF10}, focused(kParametersTitle)))
        << "F10 opens the window" << TreeNow().describe();

    ASSERT_TRUE(clickMainUntilFocused({20, -6}))  // the status line
        << "the click goes to the main window" << TreeNow().describe();
    // The compositor moves the focus at the click, the program only once it
    // has read the click: on a busy machine a key that comes before that
    // raises nothing, and the user presses again.
    EXPECT_TRUE(pressUntil({kF10}, focused(kParametersTitle)))
        << "F10 brings the open window back" << TreeNow().describe();

    ASSERT_TRUE(clickUntil(kParametersTitle, kFramesButton, opened(kFramesTitle)))
        << "the frames button opens the frames window" << TreeNow().describe();
    ASSERT_TRUE(events.waitFor(focused(kFramesTitle)))
        << "the frames window has the keys" << TreeNow().describe();
    EXPECT_EQ(TreeNow().urgent(), QStringList()) << "no window asks for attention";
    ASSERT_TRUE(input.keys({kEsc}));
    ASSERT_TRUE(events.waitFor(focused(kParametersTitle))) << "Esc goes back" << TreeNow().describe();

    ASSERT_TRUE(pressUntil({kLeftCtrl, kT}, focused(kTextTitle)))
        << "Ctrl+T opens the text window" << TreeNow().describe();
    EXPECT_EQ(TreeNow().urgent(), QStringList()) << "no window asks for attention";
    ASSERT_TRUE(input.keys({kEsc}));
    ASSERT_TRUE(events.waitFor([](const Tree& t) { return !t.window(kTextTitle); })) << "Esc closes it";

    ASSERT_TRUE(input.click(*TreeNow().main(), {200, 400}, "dclick"));
    EXPECT_TRUE(events.waitFor([](const Tree& t) { return t.fullScreen(); }))
        << "the view asks for full screen" << TreeNow().describe();
    EXPECT_EQ(TreeNow().urgent(), QStringList()) << "no window asks for attention";
    ASSERT_TRUE(input.keys({kEsc}));
    // The compositor gives the focus back to a window of its choice: the
    // program's requests for it are refused once the view has gone.
    ASSERT_TRUE(events.waitFor([](const Tree& t) { return !t.fullScreen() && t.someFocused(); }))
        << "Esc leaves the full-screen view" << TreeNow().describe();
    if (!TreeNow().mainFocused()) {
      ASSERT_TRUE(clickMainUntilFocused({20, -6})) << TreeNow().describe();
    }

    ASSERT_TRUE(input.keys({kLeftCtrl, kQ}));
    ASSERT_TRUE(program.ended());
    EXPECT_EQ(program.errors().toStdString(), "") << "no warning";
    const SettingsRead written = ReadSettingsFile(settings);
    EXPECT_EQ(written.values.left, 123) << "the place an X session wrote is kept";
    EXPECT_EQ(written.values.top, 45);
  }
}

}  // namespace
}  // namespace ol

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
