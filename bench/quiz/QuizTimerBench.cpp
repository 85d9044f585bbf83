// The cost of a timed question: the quiz pane in a real window showing a question page, its
// timer ticking every tenth of a second (each tick a call into the page's progress bar), beside
// the same pane showing an untimed question in the same run. The CPU of this process and of its
// web processes over a few seconds of each, as a share of one core ("idle_core_pct",
// "timed_core_pct", "above_idle_pct"), the frames the window drew a second ("idle_frames_per_s",
// "timed_frames_per_s"); and the quiz's delayed calls still waiting once the pane
// has closed ("timers_left"). Run under a display (xvfb-run -a); meaningful only in a build
// without sanitizers.

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "ios/AppLibraryIOS.h"
#include "plans/MainQueueQuizClock.h"
#include "plans/QuizManager.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/quiz/QuizQuestion.h"
#include "webpanes/QuizPaneViewController.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit/webkit.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using common::String;
using Clock = std::chrono::steady_clock;

/// The app's quiz clock, counting the delayed calls that have neither run nor been cancelled.
class CountingClock : public app::QuizClock {
public:
    std::chrono::milliseconds now() const override { return mClock.now(); }
    TaskId runAfter(std::chrono::milliseconds delay, Task task) override {
        auto alive = std::make_shared<bool>(true);
        const TaskId id = mClock.runAfter(delay, [this, alive, task = std::move(task)] {
            if (*alive) {
                *alive = false;
                --waiting;
            }
            task();
        });
        mAlive[id] = alive;
        ++waiting;
        return id;
    }
    void cancel(TaskId id) override {
        auto found = mAlive.find(id);
        if (found != mAlive.end() && *found->second) {
            *found->second = false;
            --waiting;
        }
        mClock.cancel(id);
    }
    int waiting = 0;

private:
    app::MainQueueQuizClock mClock;
    std::map<TaskId, std::shared_ptr<bool>> mAlive;
};

/// CPU seconds of the process and every process below it (the web processes).
double treeCpuSeconds() {
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    std::map<int, int> parents;
    std::map<int, double> cpu;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        std::vector<std::string> fields;
        while (rest >> field) fields.push_back(field);
        if (fields.size() < 13) continue;
        const int pid = std::stoi(name);
        parents[pid] = std::stoi(fields[1]);
        cpu[pid] = (std::stod(fields[11]) + std::stod(fields[12])) / tick;
    }
    const int self = getpid();
    double total = 0;
    for (const auto& [pid, seconds] : cpu) {
        for (int at = pid, hops = 0; at > 1 && hops < 64; at = parents.count(at) ? parents[at] : 0, ++hops) {
            if (at == self) {
                total += seconds;
                break;
            }
        }
    }
    return total;
}

/// The CPU share of one core, in percent, of this process and its children while the main loop
/// runs for the seconds; framesPerSecond gets the frames the window drew a second.
double mainLoopCpuPercent(GtkWidget* window, double seconds, double& framesPerSecond) {
    GdkFrameClock* frameClock = gtk_widget_get_frame_clock(window);
    int frames = 0;
    const gulong painted =
        frameClock ? g_signal_connect_swapped(frameClock, "after-paint", G_CALLBACK(+[](int* count) { ++*count; }), &frames)
                   : 0;
    const double cpuBefore = treeCpuSeconds();
    const auto start = Clock::now();
    platform::GtkScreenWindow::processEventsUntil([] { return false; }, static_cast<int>(seconds * 1000));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double percent = (treeCpuSeconds() - cpuBefore) / wall * 100;
    if (painted) g_signal_handler_disconnect(frameClock, painted);
    framesPerSecond = frames / wall;
    return percent;
}

struct QuizWindow {
    platform::GLibMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::filesystem::path root;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<rizezivor::Book> book;
    std::vector<std::shared_ptr<CountingClock>> clocks;

    QuizWindow() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-quiz-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        std::filesystem::create_directories(root / "assets");
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        auto collection = library->addBookCollection(u"C01");
        book = std::make_shared<rizezivor::Book>();
        book->setBookId(u"Q1");
        book->setBookType(rizezivor::BookType::QUIZ);
        collection->addBook(book);
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        app::runtimeAssetsUrl() = root / "assets";
        library->getConfig().setQuizAudioOn(false);
        for (int i = 0; i < 3; ++i) {
            auto question = book->getQuiz().addQuestion(u"Which book comes first?");
            question->addAnswer(u"Genesis", true);
            question->addAnswer(u"Exodus", false);
            question->addAnswer(u"Leviticus", false);
        }
    }
    ~QuizWindow() {
        app::Vedodurod::setSharedInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    /// CPU share of one core, in percent, over the seconds with the pane showing question 1;
    /// the pane closes after, and timersLeft gets the quiz's delayed calls still waiting.
    /// With a limit of a second, the question is measured once its time is over and the right
    /// answer and explanation show.
    double paneCpuPercent(bool timed, int limitSeconds, double seconds, int& timersLeft, bool& timerRan,
                          double& framesPerSecond) {
        book->getQuiz().setQuestionTimeLimit(timed);
        book->getQuiz().setQuestionTimeLimitSeconds(limitSeconds);
        for (const auto& question : book->getQuiz().getQuestions()) question->setAnswered(false);
        // Kept for the run: a call it still holds may run after the pane has gone.
        auto clock = clocks.emplace_back(std::make_shared<CountingClock>());
        auto collection = std::make_shared<app::BookCollection>(String(u"C01"), context);
        collection->createBookArray();
        GtkWidget* window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
        double percent = -1;
        {
            auto pane = std::make_shared<app::QuizPaneViewController>(clock);
            pane->bookCollection = collection;
            pane->bookNumber = 0;
            pane->loadViewIfNeeded();
            if (auto* widget = static_cast<GtkWidget*>(pane->nativeContentWidget())) {
                gtk_window_set_child(GTK_WINDOW(window), widget);
                gtk_window_present(GTK_WINDOW(window));
                pane->viewWillAppear(false);
                if (platform::GtkScreenWindow::processEventsUntil([&] { return pane->isPageLoaded(); }, 10000)) {
                    timerRan = pane->quizManager().questionTimerRunning();
                    // Let the page settle before the CPU is counted (past the timeout and its feedback).
                    platform::GtkScreenWindow::processEventsUntil([] { return false; }, limitSeconds <= 1 ? 3000 : 500);
                    percent = mainLoopCpuPercent(window, seconds, framesPerSecond);
                }
            }
            pane->viewWillDisappear(false);
        }
        gtk_window_destroy(GTK_WINDOW(window));
        platform::GtkScreenWindow::processEventsUntil([] { return false; }, 200);
        timersLeft = clock->waiting;
        return percent;
    }
};

void BM_QuizTimedQuestionCpu(benchmark::State& state) {
    static QuizWindow quiz;
    double idle = 0, timed = 0, idleFrames = 0, timedFrames = 0;
    int idleLeft = 0, timedLeft = 0;
    bool idleTimer = false, timedTimer = false;
    for (auto _ : state) {
        const int limit = static_cast<int>(state.range(0));
        idle = quiz.paneCpuPercent(false, limit, 5.0, idleLeft, idleTimer, idleFrames);
        timed = quiz.paneCpuPercent(true, limit, 5.0, timedLeft, timedTimer, timedFrames);
        if (idle < 0 || timed < 0) {
            state.SkipWithError("no question page loaded");
            break;
        }
        if (idleTimer || !timedTimer) state.SkipWithError("the timer did not run as set");
    }
    state.counters["idle_core_pct"] = idle;
    state.counters["timed_core_pct"] = timed;
    state.counters["above_idle_pct"] = timed - idle;
    state.counters["timers_left"] = idleLeft + timedLeft;
    state.counters["idle_frames_per_s"] = idleFrames;
    state.counters["timed_frames_per_s"] = timedFrames;
}
// A 30-second limit (the reader's default: the bar moves every 0.3 s), an hour (the countdown
// text alone changes), a second (measured after the timeout).
BENCHMARK(BM_QuizTimedQuestionCpu)
    ->ArgName("limit_s")
    ->Arg(30)
    ->Arg(3600)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);

/// The floors: a bare web view in a window of the pane's size, with none of the pane's scripts,
/// showing a countdown text that the program changes ten times a second (beside the same view
/// left unchanged, in the same run), in four forms:
///   0: the text alone, drawn without layers like the pane;
///   1: the text in a fixed-size box of its own layer (`will-change`, `contain: strict`), the
///      view composed in layers;
///   2: the text over a bar whose width moves by one per cent every third change, over 0.1 s
///      linearly (a 30-second limit), drawn without layers;
///   3: the same bar moved by a transform over 0.1 s instead of its width.
class BareCountdown {
public:
    explicit BareCountdown(int form) {
        mWindow = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(mWindow), 800, 600);
        mView = webkit_web_view_new();
        webkit_settings_set_hardware_acceleration_policy(
            webkit_web_view_get_settings(WEBKIT_WEB_VIEW(mView)),
            form == 1 ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        gtk_window_set_child(GTK_WINDOW(mWindow), mView);
        g_signal_connect(mView, "load-changed", G_CALLBACK(&BareCountdown::onLoadChanged), this);
        gtk_window_present(GTK_WINDOW(mWindow));
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(mView), page(form).c_str(), "file:///");
        loaded = platform::GtkScreenWindow::processEventsUntil([this] { return mLoaded; }, 10000);
        platform::GtkScreenWindow::processEventsUntil([] { return false; }, 500);
    }
    ~BareCountdown() { gtk_window_destroy(GTK_WINDOW(mWindow)); }
    BareCountdown(const BareCountdown&) = delete;
    BareCountdown& operator=(const BareCountdown&) = delete;

    /// CPU share of one core, in percent, over the seconds, the text changed ten times a
    /// second when `ticking`; framesPerSecond gets the frames the window drew.
    double cpuPercent(bool ticking, double seconds, double& framesPerSecond) {
        mTenths = 300;
        const guint source = ticking ? g_timeout_add(100, &BareCountdown::onTick, this) : 0;
        const double percent = mainLoopCpuPercent(mWindow, seconds, framesPerSecond);
        if (source) g_source_remove(source);
        return percent;
    }

    bool loaded = false;

private:
    static std::string page(int form) {
        const std::string box = "position:absolute;top:0;left:0;right:0;height:30px;line-height:30px;text-align:center";
        if (form == 0) return "<div id=\"c\">30.00</div><script>var p = {style: {}};</script>";
        if (form == 1) {
            return "<div id=\"c\" style=\"width:86px;height:30px;line-height:30px;text-align:center;contain:strict;"
                   "will-change:transform\">30.00</div><script>var p = {style: {}};</script>";
        }
        const std::string bar = form == 2 ? "width:0%;transition:width 0.1s linear"
                                          : "width:100%;transform:scaleX(0);transform-origin:0 0;"
                                            "transition:transform 0.1s linear";
        return "<div style=\"position:relative;width:86px;height:30px;border-radius:15px;overflow:hidden;"
               "background:rgba(0,0,0,0.12)\"><div id=\"p\" style=\"height:100%;background:#2e7d32;" +
               bar + "\"></div><div id=\"c\" style=\"" + box + "\">30.00</div></div><script>var p = " +
               (form == 2 ? "document.getElementById('p');" : "{style: {}}, bar = document.getElementById('p');") +
               "</script>";
    }
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
        if (event == WEBKIT_LOAD_FINISHED) static_cast<BareCountdown*>(self)->mLoaded = true;
    }
    static gboolean onTick(gpointer data) {
        auto* self = static_cast<BareCountdown*>(data);
        self->mTenths = self->mTenths > 0 ? self->mTenths - 1 : 300;
        const int percent = (300 - self->mTenths) / 3;
        const std::string script =
            "document.getElementById('c').textContent = '" + std::to_string(self->mTenths / 10) + "." +
            std::to_string(self->mTenths % 10) + "0'; p.style.width = '" + std::to_string(percent) +
            "%'; if (window.bar) bar.style.transform = 'scaleX(" + std::to_string(percent / 100.0) + ")'";
        webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(self->mView), script.c_str(), -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
        return G_SOURCE_CONTINUE;
    }

    GtkWidget* mWindow = nullptr;
    GtkWidget* mView = nullptr;
    bool mLoaded = false;
    int mTenths = 0;
};

void BM_BareCountdownCpu(benchmark::State& state) {
    static std::map<int, std::unique_ptr<BareCountdown>> views;
    auto& bare = views[static_cast<int>(state.range(0))];
    if (!bare) bare = std::make_unique<BareCountdown>(static_cast<int>(state.range(0)));
    if (!bare->loaded) {
        state.SkipWithError("the bare page did not load");
        return;
    }
    double idle = 0, ticking = 0, idleFrames = 0, tickingFrames = 0;
    for (auto _ : state) {
        idle = bare->cpuPercent(false, 5.0, idleFrames);
        ticking = bare->cpuPercent(true, 5.0, tickingFrames);
    }
    state.counters["idle_core_pct"] = idle;
    state.counters["timed_core_pct"] = ticking;
    state.counters["above_idle_pct"] = ticking - idle;
    state.counters["timed_frames_per_s"] = tickingFrames;
}
BENCHMARK(BM_BareCountdownCpu)->ArgName("form")->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!gtk_init_check()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
