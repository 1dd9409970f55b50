// Content loading and cluster changes, against the floor of the work they
// cannot avoid: reading and deciphering the files, inflating the archives and
// one plain pass of an XML reader over them.
#include "CourseFixture.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/AssetCipher.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"
#include "platform/Sound.h"
#include "platform/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// An odd count gives each series in benchLoad a true middle sample: index 31 / 2 = 15, with 15
// samples on either side.
constexpr int rounds = 31;

// Takes the list by value because it sorts it, so the caller's series keeps its order. With an
// even count the upper of the two middle samples is returned: 200 samples give index 100. An empty
// list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// " (min a, max b)" of a series.
std::string range(const QList<double>& v, int decimals = 2)
{
    // min_element on an empty list returns end(), which must not be dereferenced, so an empty
    // series prints as nothing after its median.
    if (v.isEmpty())
        return {};
    char buf[96];
    // Each %.*f takes its precision from an int placed before the value, which is why decimals is
    // passed twice.
    std::snprintf(buf, sizeof buf, " (min %.*f, max %.*f)", decimals, *std::min_element(v.begin(), v.end()), decimals,
                  *std::max_element(v.begin(), v.end()));
    return buf;
}

// Kilobytes of a /proc/self/status line.
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon makes the match cover the whole key, so a longer key that starts with the same
    // letters is not taken for it. stol then skips the blanks before the number and stops at the
    // unit behind it.
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    // Reached when the file cannot be read or has no such line, so -1 means unknown and not a
    // size.
    return -1;
}

// Writing 5 to clear_refs makes Linux set the peak resident size (VmHWM) back to the current one,
// so a later reading covers just what ran in between. The temporary stream is flushed and closed
// at the end of the statement.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A file that cannot be opened and an empty file both give an empty array; the caller cannot tell
// them apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder that holds assets, and the two codes that go into content file names: "d01" and "tha"
// lead to lesson_content_d01 and grammar_tha.
struct Course {
    QString appDir;
    QString lessonVersion;
    QString target;
};

// Base names without folder and extension, which floorOnce adds. The ratio to the floor means
// something only while this list names the archives that a load reads, so the two have to change
// together.
QStringList contentBases(const Course& c)
{
    return {QStringLiteral("languages"), QStringLiteral("lesson_content_") + c.lessonVersion,
            QStringLiteral("qv_content"), QStringLiteral("grammar_") + c.target};
}

// Milliseconds of the floor: read, decipher, inflate, one reader pass.
double floorOnce(const Course& c, qint64* xmlBytes = nullptr)
{
    QElapsedTimer t;
    t.start();
    qint64 total = 0;
    // Deriving the key lies inside the timed span, so it counts as part of the floor.
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    for (const QString& base : contentBases(c)) {
        QByteArray data = readFile(QDir(c.appDir).filePath(QStringLiteral("assets/content/") + base + ".qva"));
        // Deciphers in the same buffer, without a second copy, and has to come before the archive
        // is opened on it. The buffer is then moved into the archive and is not used again here.
        AssetCipher::applyInPlace(key, data);
        const auto archive = ZipArchive::openBuffer(std::move(data));
        const QByteArray xml = archive->read(0);
        total += xml.size();
        // The tokens are thrown away, since the floor needs just the cost of reading them. atEnd
        // also turns true on a parse error, so malformed XML ends the loop.
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            r.readNext();
    }
    // Assigned and not added, so after many rounds the caller holds the size of one pass and not a
    // running sum.
    if (xmlBytes)
        *xmlBytes = total;
    return t.nsecsElapsed() / 1e6;
}

// Milliseconds from loadAll to the end of the chain.
double loadOnce()
{
    ContentLoader loader;
    QEventLoop loop;
    bool done = false;
    // Connected before loadAll is called, so an event sent while that call is still running is
    // caught too.
    QObject::connect(&loader, &EventDispatcher::namedEvent, &loop, [&](const QString& e) {
        if (e == QLatin1String("contentXMLandFontXMLloaded")) {
            done = true;
            loop.quit();
        }
    });
    QElapsedTimer t;
    t.start();
    // The chain may finish inside this call. A quit sent to a loop that is not running yet has no
    // effect, so exec would then wait for an event that has already passed; the done flag prevents
    // that.
    loader.loadAll();
    if (!done)
        loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    // The loop can also end without the event, for example when the application quits; -1 marks
    // that, and benchLoad tests for it.
    return done ? ms : -1;
}

// The longest gap between the beats of a 1 ms timer on the interface
// thread: how long its event loop was held.
class Watchdog
{
public:
    Watchdog()
    {
        // A late beat is the very thing measured, so the timer must not be allowed the slack of
        // Qt's default coarse type.
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(1);
        // The handler holds this, so the object has to stay where it is. The connection ends with
        // m_beat, which is a member, and so cannot outlive the fields it writes.
        QObject::connect(&m_beat, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            // Beats at 1, 2 and 14 ms leave a longest gap of 12 ms. A free loop therefore shows
            // about 1 ms and not 0.
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        // Zero is the moment the clock started, so the first gap runs from start() to the first
        // beat. Resetting the fields lets one watchdog serve many spans.
        m_last = 0;
        m_beat.start();
    }
    double stop()
    {
        m_beat.stop();
        // The time since the last beat counts too.
        m_longest = std::max(m_longest, m_clock.nsecsElapsed() - m_last);
        return m_longest / 1e6;
    }

private:
    QTimer m_beat;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The longest interface-thread stall of a whole load, then of the same
// watchdog over as long an idle loop, taking turns.
void benchStall(const Course&)
{
    Watchdog dog;
    QList<double> during, idle;
    for (int i = 0; i < 11; ++i) {
        ContentLoader loader;
        QEventLoop loop;
        QObject::connect(&loader, &EventDispatcher::namedEvent, &loop, [&](const QString& e) {
            if (e == QLatin1String("contentXMLandFontXMLloaded"))
                loop.quit();
        });
        QElapsedTimer t;
        dog.start();
        t.start();
        // Started from the loop, as the application starts it.
        QTimer::singleShot(0, &loader, [&] { loader.loadAll(); });
        loop.exec();
        const qint64 ms = t.elapsed();
        during << dog.stop();

        dog.start();
        // The idle span lasts as long as the load did but at least 5 ms, so a load of 2 ms still
        // leaves the watchdog several beats to compare.
        QTimer::singleShot(int(std::max<qint64>(ms, 5)), &loop, &QEventLoop::quit);
        loop.exec();
        idle << dog.stop();
    }
    const double d = median(during), f = median(idle);
    std::printf("  longest interface-thread stall during a load: %.2f ms median%s (target <= 16 ms)\n", d,
                range(during).c_str());
    std::printf("  floor (the same watchdog, idle as long):       %.2f ms median%s\n", f, range(idle).c_str());
    std::printf("  ratio to floor: %.2fx\n", f > 0 ? d / f : 0.0);
}

// Has to run before benchFilter for the same course: the lists it reads through ContentLoader's
// static functions are what the last load left, and benchFilter loads nothing itself.
void benchLoad(const char* title, const Course& c)
{
    // The directories are set as a whole, so the three that do not change are read back and passed
    // on with the new application folder.
    Runtime::setDirectories({c.appDir, Runtime::directories().storageDir, Runtime::directories().dataDir,
                             Runtime::directories().documentsDir});
    Settings::setLessonVersion(c.lessonVersion);
    if (loadOnce() < 0) { // warm-up, and proof the course loads
        std::printf("%s: the content chain did not complete\n", title);
        return;
    }
    // Read after the warm-up, so memory that the first load claims for good belongs to the start
    // and not to the peak.
    const long rssBefore = statusKb("VmRSS");
    resetPeak();
    for (int i = 0; i < 3; ++i)
        loadOnce();
    const long peak = statusKb("VmHWM");
    // Loads and floors take turns, so a busy moment of the machine hits both alike.
    QList<double> load, floor;
    qint64 xmlBytes = 0;
    for (int i = 0; i < rounds; ++i) {
        load << loadOnce();
        floor << floorOnce(c, &xmlBytes);
    }
    const auto items = ContentLoader::itemListA()->records()->size();
    const double l = median(load), f = median(floor);
    std::printf("%s: %lld items, %lld lessons, %.0f KiB of XML\n", title, (long long)items,
                (long long)ContentLoader::lessonListA()->size(), xmlBytes / 1024.0);
    std::printf("  content load (loadAll to contentXMLandFontXMLloaded): %.2f ms median%s (target < 50 ms)\n", l,
                range(load).c_str());
    std::printf("  floor (read, decipher, inflate, one XML pass):          %.2f ms median%s\n", f,
                range(floor).c_str());
    std::printf("  ratio to floor: %.2fx (target <= 2x)\n", f > 0 ? l / f : 0.0);
    // Both readings are in kilobytes, so a difference of 20480 prints as 20.0 MiB.
    std::printf("  peak memory over the resident start: %.1f MiB\n", (peak - rssBefore) / 1024.0);
    benchStall(c);
}

void benchFilter(const Course& c, int lessons)
{
    Runtime::setDirectories({c.appDir, Runtime::directories().storageDir, Runtime::directories().dataDir,
                             Runtime::directories().documentsDir});
    Settings::setLessonVersion(c.lessonVersion);
    const QByteArray key = AssetCipher::keyFromText(AssetCipher::buildKeyText());
    QList<double> change, floor;
    qint64 pictureBytes = 0;
    for (int i = 0; i < 200; ++i) {
        // 37 shares no factor with 109 or 1000, so the lessons jump about and none returns before
        // all have had a turn: 1, 38, 75, then 3 with 109 lessons. The modulo needs a lesson count
        // of at least 1.
        const QString lesson = QString::number(1 + (i * 37) % lessons);
        const QString cluster = QString::number(1 + i % 3);
        QElapsedTimer t;
        t.start();
        ContentLoader::setFilterCondition(lesson, cluster);
        change << t.nsecsElapsed() / 1e6;
        // The same six pictures, read and deciphered alone.
        const auto a = ContentLoader::itemListA();
        QStringList paths;
        // chopped(4) drops a three-letter extension with its dot: "cat.jpg" becomes "cat.qva" in
        // the picture folder of the lesson version.
        for (int k = 0; k < a->length(); ++k)
            paths << QDir(c.appDir).filePath(QStringLiteral("assets/pics/") + c.lessonVersion + "pro/"
                                             + a->at(k)->image_url.chopped(4) + ".qva");
        t.restart();
        // Cleared in each round, so the printed size is that of the last cluster and not of all
        // 200.
        pictureBytes = 0;
        for (const QString& p : paths) {
            QByteArray data = readFile(p);
            AssetCipher::applyInPlace(key, data);
            pictureBytes += data.size();
        }
        floor << t.nsecsElapsed() / 1e6;
    }
    const double ch = median(change), f = median(floor);
    std::printf("  cluster change (setFilterCondition, six pictures of %.0f KiB): %.3f ms median%s\n",
                pictureBytes / 1024.0, ch, range(change, 3).c_str());
    std::printf("  floor (read and decipher the six pictures):                 %.3f ms median%s\n", f,
                range(floor, 3).c_str());
    std::printf("  ratio to floor: %.2fx (target <= 1.5x)\n", f > 0 ? ch / f : 0.0);
}

// The generator writes the plain tree and the packer turns it into the packed one. The && keeps
// the packer from running on a tree that was not finished.
bool makeLargeCourse(const QString& plain, const QString& packed)
{
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        // The child's errors reach the terminal, while its standard output stays with the QProcess
        // and does not mix with the report.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, args);
        // Waits at most 600000 ms, ten minutes. A program that cannot be started fails here too,
        // and the exit code counts only after a normal exit.
        return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    return run(QStringLiteral(QUVERA_BENCH_MAKE_COURSE_EXE), {QStringLiteral("1000"), plain})
           && run(QStringLiteral(QUVERA_BENCH_PACK_EXE), {plain, packed});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    QtScheduler scheduler;
    FakeSound sound;
    FakePlatform platform;
    Directories dirs{root.filePath("app"), root.filePath("storage"), root.filePath("data"), root.filePath("docs")};
    for (const QString& d : {dirs.applicationDir, dirs.storageDir, dirs.dataDir, dirs.documentsDir})
        QDir().mkpath(d);
    // Runtime is handed plain pointers to objects on this stack, so they have to live until the
    // pointers are cleared at the end of main.
    Runtime::setScheduler(&scheduler);
    Runtime::setSound(&sound);
    Runtime::setPlatform(&platform);
    Runtime::setDirectories(dirs);
    Settings::isAirApplication = true;
    Settings::setNativeISO(QStringLiteral("en"));
    Settings::setCurrentLesson(1);
    std::printf("content loading and cluster changes of the engines alone: no screens, no window, no fonts, and a "
                "fake sound (nothing is played); min/median/max over the rounds\n");

    // A full course: 109 lessons of 18 items with twelve translation columns,
    // grammar notes for every lesson in six languages, pictures of 30 KB.
    CourseFixture::Course generated;
    generated.lessons = 109;
    generated.grammarRows = 109;
    generated.grammarLanguages = {"en", "de", "fr", "es", "it", "pt"};
    generated.htmlSize = 1500;
    generated.pictureBytes = 30 * 1024;
    generated.write(dirs.applicationDir);
    platform.appId = QStringLiteral("com.quvera.tha_d01_bench");
    const Course gen{dirs.applicationDir, QStringLiteral("d01"), QStringLiteral("tha")};
    benchLoad("generated course", gen);
    benchFilter(gen, 109);

    // A 1000-lesson course from the generator, packed as the build packs; a
    // folder given as the first argument keeps it between runs.
    const QString large = argc > 1 ? QString::fromLocal8Bit(argv[1]) : root.filePath("large");
    // A packed course already in the folder is used as it is. The plain tree always goes to the
    // temporary folder, so just the packed one is kept.
    if (QFile::exists(large + "/assets/content/qv_content.qva") || makeLargeCourse(root.filePath("large-plain"), large)) {
        platform.appId = QStringLiteral("com.quvera.tha_d01_demo");
        const Course l{large, QStringLiteral("d01"), QStringLiteral("tha")};
        benchLoad("1000-lesson course", l);
        benchFilter(l, 1000);
    } else {
        std::printf("1000-lesson course: could not be made, skipped\n");
    }

    const QString demo = QStringLiteral(QUVERA_BENCH_DEMO_DIR);
    if (QFile::exists(QDir(demo).filePath(QStringLiteral("assets/content/languages.qva")))) {
        platform.appId = QStringLiteral(QUVERA_BENCH_APP_ID);
        // The codes are cut from the application id by position: in "com.quvera.tha_d01_demo" the
        // prefix takes 11 characters, so "tha" starts at 11 and "d01" at 15. An id with a prefix
        // of another length would give wrong codes.
        const Course d{demo, platform.appId.mid(15, 3), platform.appId.mid(11, 3)};
        benchLoad("demo course", d);
        // The lesson count of this course is not fixed here, so it is taken from the content that
        // benchLoad has just loaded.
        benchFilter(d, int(ContentLoader::lessonListA() ? ContentLoader::lessonListA()->size() : 1));
    } else {
        std::printf("demo course: no asset tree under %s, skipped\n", qPrintable(demo));
    }
    // Cleared while the services still exist, so nothing that is destroyed later can reach them
    // through Runtime.
    Runtime::setScheduler(nullptr);
    Runtime::setSound(nullptr);
    Runtime::setPlatform(nullptr);
    return 0;
}
