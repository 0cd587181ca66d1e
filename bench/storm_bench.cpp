// What a storm of keys costs the real window: ten thousand keys in a row into the input box
// (each reloading the counter page twice), measured as time, the program's own resident memory
// (RSS) and the proportional memory (PSS) of the program with all its Chromium processes,
// before and after each of three storms (growth from the second on would be a leak), and for a
// storm that keeps the box short (what the keys cost without the line edit's own layout work).
// Then how long the user-interface thread stalls while the focused box holds a long text (the
// line edit redraws its blinking caret over the whole text, and the panes share that thread).
//
//   build/bench/storm_bench [KEYS]
// Runs on a private Xvfb display of its own when none is set. Prints figures; asserts nothing.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RealWindowBench.h"
#include "app/Program.h"
#include "platform/qt/ChromiumSetup.h"

namespace {

// kB of a "Name:   123 kB" line of a /proc file, or 0.
long ProcKb(const QString& file, const QByteArray& name) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

void AddTree(qint64 pid, std::vector<qint64>& out) {
    out.push_back(pid);
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task) + QStringLiteral("/children"));
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& child : children.readAll().split(' '))
            if (!child.trimmed().isEmpty()) AddTree(child.trimmed().toLongLong(), out);
    }
}

struct Memory {
    long rssKb;      // this process
    long treePssKb;  // this process and every process below it
    std::size_t processes;
};

Memory Measure() {
    std::vector<qint64> tree;
    AddTree(getpid(), tree);
    long pss = 0;
    for (qint64 pid : tree) pss += ProcKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
    return {ProcKb(QStringLiteral("/proc/self/status"), "VmRSS:"), pss, tree.size()};
}

void Key(QWidget* box, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

void Print(const char* when, const Memory& m) {
    std::printf("%-22s RSS %7.1f MB   PSS of %zu processes %7.1f MB\n", when, m.rssKb / 1024.0,
                m.processes, m.treePssKb / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    RunOnADisplay(argc, argv);
    const int keys = argc > 1 ? std::atoi(argv[1]) : 10000;

    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    tavrin::Program program;
    tavrin::Form1& form1 = program.form1;
    form1.Show();
    QWidget* window = program.form().window();
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    RunAndTakeLongestStall(5000);  // start-up pages shown, settled

    std::printf("storms of %d keys into the input box, two counter reloads a key\n", keys);
    Print("before", Measure());
    struct Storm {
        const char* name;
        bool keepShort;  // every other key a Backspace: the box never holds more than a character
    };
    for (const Storm& storm : {Storm{"growing text, 1st", false}, Storm{"growing text, 2nd", false},
                               Storm{"growing text, 3rd", false}, Storm{"short text", true}}) {
        box->clear();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < keys; ++i) {
            if (storm.keepShort && i % 2 == 1)
                Key(box, Qt::Key_Backspace, QString(QChar(8)));
            else
                Key(box, Qt::Key_A + i % 26, QString(QChar(u'a' + i % 26)));
        }
        const qint64 typing = clock.elapsed();
        RunAndTakeLongestStall(5000);
        std::printf("%-18s %6lld ms to type (%.2f ms a key), box holds %lld characters\n",
                    storm.name, typing, double(typing) / keys,
                    static_cast<long long>(box->text().size()));
        Print("  after it", Measure());
    }

    std::printf("longest stall of the user-interface thread over 3 s, the box focused:\n");
    box->setFocus();
    for (qsizetype length : {100, 10000, 100000, 300000, 1000000}) {
        box->setText(QString(length, u'w'));
        RunAndTakeLongestStall(500);
        std::printf("  %8lld characters: %5lld ms\n", static_cast<long long>(length),
                    RunAndTakeLongestStall(3000));
    }
    form1.Me.Unload();
    return 0;
}
