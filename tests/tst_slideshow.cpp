/*
 * Checks the slideshow engine by replaying short scripts against a virtual clock and comparing a
 * timestamped log of its sounds and signals with the expected one. The rig prepares settings and
 * content, starts the engine as a screen would, and then turns script words into engine calls,
 * clock steps or sound ends. Settings and ContentLoader are static state shared by the tests, so a
 * test sets the values it depends on before it starts the engine. The remaining tests use the
 * engine directly to check flags, the choice of slide list, the saved native label and the
 * clean-up of timers.
 */
#include "EngineFixture.h"
#include "FakeGeneral.h"
#include "TestSupport.h"
#include "models/Slideshow.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

// The slideshow engine on the virtual clock, driven by scripts of what the
// learner and the sounds do: "+N" (time passes), "end" (the playing sound
// reaches its end), "pause", "play", "fwd", "back", "replay", "stop".
class TestSlideshow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its data by name: scripts_data() fills the table, then scripts()
    // runs once for each row. Renaming one without the other breaks the link.
    void scripts_data();
    void scripts();
    void startSetsTheFlags();
    void slidesFollowTheFilteredItems();
    void slideListByActivity_data();
    void slideListByActivity();
    void toggleNative();
    void droppedEngineLeavesNoTimer();
};

namespace {

struct SlideshowRig {
    TestRuntime rt;
    FakeGeneral::Install gen;
    // Declared after rt and gen, so on destruction the engine goes first, while the runtime and
    // the fake it was built on still exist.
    std::unique_ptr<Slideshow> show;
    QStringList log;
    // How many getAudioPath calls are already in the log; flushPlays() continues from here, so a
    // call is logged once.
    int playsSeen = 0;

    // The delay is in seconds: 2 makes the engine wait 2000 ms after a sound ends. Settings, items
    // and filter must be in place before slideshowContent() picks the slides.
    explicit SlideshowRig(int slides, double delay = 2)
    {
        resetEngineSettings();
        Settings::setSlideshowDelay(delay);
        ContentLoader::setItems(makeCourseItems());
        ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("3"));
        // Six is the size of one filtered lesson and cluster, so that case can use the ordinary
        // filtered items. The filter starts on cluster 3 and is narrowed to cluster 1 further
        // down, so the tha-1 to tha-6 sounds also show that the slides followed the change.
        if (slides == 6) {
            Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
        } else {
            // Any other number of slides comes from a list of its own.
            Settings::activeSequenceName = QStringLiteral("errorFlow");
            // mid(0, 0) gives an empty list, which is how the "no slides" row gets its slideshow.
            QList<ContentItem> own = makeCourseItems().mid(0, slides);
            Settings::errorArray = std::make_shared<const QList<ContentItem>>(own);
        }
        show = std::make_unique<Slideshow>();
        QObject::connect(show.get(), &EventDispatcher::namedEvent, show.get(), [this](const QString& e) {
            note(e);
        });
        QObject::connect(show.get(), &Slideshow::currentSlideChanged, show.get(), [this] {
            note(QStringLiteral("slide %1").arg(show->currentSlide()));
        });
        // What a slideshow screen does on activation, then 10 ms later.
        show->slideshowContent();
        ContentLoader::setFilterCondition(QString::number(Settings::currentLesson()), QStringLiteral("1"));
        // The current slide is already 0, so no change is signalled and the expected logs have no
        // entry at time 0.
        show->setCurrentSlide(0);
        ContentLoader::setFilterCondition(QString::number(Settings::currentLesson()), QStringLiteral("1"));
        // These 10 ms are the offset in the expected times: the first sound starts at 10, not at
        // 0.
        rt.scheduler.advance(10);
        show->initSlideshow();
        // The first sound comes with no logged signal after it, so it has to be collected by hand.
        flushPlays();
    }

    // Sounds are polled from the fake's call log rather than signalled. An entry therefore gets
    // the clock time of the flush, not of the call, so flushes must happen before time moves on.
    void flushPlays()
    {
        const QStringList plays = gen.log.callsOf(QStringLiteral("getAudioPath"));
        for (; playsSeen < plays.size(); ++playsSeen)
            append(QStringLiteral("play ") + plays.at(playsSeen));
    }
    // Flushing first keeps the true order: a sound requested before this signal is logged ahead of
    // it, as in "slide 1, play tha-2.mp3, nextSlide".
    void note(const QString& what)
    {
        flushPlays();
        append(what);
    }
    // Things that happen at the same virtual time share one line, joined by commas; a new time
    // starts a new line.
    void append(const QString& what)
    {
        const QString t = QString::number(rt.scheduler.now());
        if (!log.isEmpty() && log.last().startsWith(t + QStringLiteral(": ")))
            log.last() += QStringLiteral(", ") + what;
        else
            log << t + QStringLiteral(": ") + what;
    }

    // Empty parts are skipped because a repeated script ends in a space, and an empty step would
    // reach qFatal, which aborts the whole test program. The flush after each step catches sounds
    // that no signal followed.
    void run(const QString& script)
    {
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1Char('+')))
                rt.scheduler.advance(step.mid(1).toInt());
            else if (step == QLatin1String("end"))
                rt.sound.finishCurrent();
            else if (step == QLatin1String("pause"))
                show->pauseSlideshow();
            else if (step == QLatin1String("play"))
                show->repeatAndStart();
            else if (step == QLatin1String("fwd"))
                show->swipeForward();
            else if (step == QLatin1String("back"))
                show->swipeBackwards();
            else if (step == QLatin1String("replay"))
                show->playOnlyAudio();
            else if (step == QLatin1String("stop"))
                show->stopSlideshow();
            else
                qFatal("unknown script step");
            flushPlays();
        }
    }
};

} // namespace

void TestSlideshow::scripts_data()
{
    QTest::addColumn<int>("slides");
    QTest::addColumn<double>("delay");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("endSlide");

    // Slide k of lesson 1, cluster 1 sounds "tha-k.mp3".
    QStringList six{"10: play tha-1.mp3"};
    // A slide takes 1000 ms of sound plus 2000 ms of delay. For k = 2 the time is 10 + 3000 =
    // 3010, and the log shows slide 1 with tha-2.mp3, because slides count from 0 and sounds from
    // 1.
    for (int k = 2; k <= 6; ++k)
        six << QStringLiteral("%1: slide %2, play tha-%3.mp3, nextSlide").arg(10 + (k - 1) * 3000).arg(k - 1).arg(k);
    six << "18010: slideshowComplete";
    QTest::addRow("six slides advance by themselves") << 6 << 2.0 << QString("+1000 end +2000 ").repeated(6) << six << 5;
    QTest::addRow("one slide") << 1 << 2.0 << "+1000 end +2000"
        << QStringList{"10: play tha-1.mp3", "3010: slideshowComplete"} << 0;
    // The sound ends at 1010 and the delay is 3500 ms, so the change is due at 4510. Splitting the
    // wait into 3499 and 1 steps up to that moment exactly.
    QTest::addRow("the delay comes from the settings") << 6 << 3.5 << "+1000 end +3499 +1"
        << QStringList{"10: play tha-1.mp3", "4510: slide 1, play tha-2.mp3, nextSlide"} << 1;
    // Pausing at 1510 drops the change due at 3010. Play at 4510 speaks slide 0 again and emits
    // nextSlide although the slide stays the same; that sound ends at 5510, and slide 1 follows at
    // 7510.
    QTest::addRow("pause during the delay, then play") << 6 << 2.0 << "+1000 end +500 pause +3000 play +1000 end +2000"
        << QStringList{"10: play tha-1.mp3", "4510: play tha-1.mp3, nextSlide", "7510: slide 1, play tha-2.mp3, nextSlide"}
        << 1;
    QTest::addRow("pause while a slide is spoken") << 6 << 2.0 << "+500 pause end +5000"
        << QStringList{"10: play tha-1.mp3"} << 0;
    // Play on the last slide reports completion at once and does not speak the slide again.
    QTest::addRow("play on the last slide") << 6 << 2.0 << "fwd fwd fwd fwd fwd play +5000"
        << QStringList{"10: play tha-1.mp3, slide 1, play tha-2.mp3, slide 2, play tha-3.mp3, slide 3, play tha-4.mp3, "
                       "slide 4, play tha-5.mp3, slide 5, play tha-6.mp3, slideshowComplete"}
        << 5;
    QTest::addRow("forward swipe on the last slide") << 2 << 2.0 << "fwd +100 fwd +5000"
        << QStringList{"10: play tha-1.mp3, slide 1, play tha-2.mp3", "110: slideshowComplete"} << 1;
    QTest::addRow("backward swipe on slide 0") << 6 << 2.0 << "+500 back end +5000"
        << QStringList{"10: play tha-1.mp3"} << 0;
    // The swipe at 1510 cancels the change due at 3010, and the end of a sound started by a swipe
    // arms no new one.
    QTest::addRow("swipes never advance") << 6 << 2.0 << "+1000 end +500 fwd +1000 end +5000 back +1000 end +5000"
        << QStringList{"10: play tha-1.mp3", "1510: slide 1, play tha-2.mp3", "7510: slide 0, play tha-1.mp3"} << 0;
    QTest::addRow("a replay while speaking stops the advance") << 6 << 2.0 << "+500 replay +1000 end +5000"
        << QStringList{"10: play tha-1.mp3", "510: play tha-1.mp3"} << 0;
    // The timer armed at 1010 still fires at 3010, unlike the row above, where the replay came
    // before any timer existed.
    QTest::addRow("a replay while waiting keeps the timer") << 6 << 2.0 << "+1000 end +500 replay +1500"
        << QStringList{"10: play tha-1.mp3", "1510: play tha-1.mp3", "3010: slide 1, play tha-2.mp3, nextSlide"} << 1;
    // Play while the slide timer is armed: the second sound end replaces the timer, one slide advances.
    QTest::addRow("a second sound end arms one timer") << 6 << 2.0 << "+1000 end +500 play +300 end +2000"
        << QStringList{"10: play tha-1.mp3", "1510: play tha-1.mp3, nextSlide", "3810: slide 1, play tha-2.mp3, nextSlide"}
        << 1;
    QTest::addRow("after stop nothing follows") << 6 << 2.0 << "+1000 end +500 stop +5000 end +5000"
        << QStringList{"10: play tha-1.mp3"} << 0;
    // Play after a stop still sounds and emits nextSlide, but the end of that sound at 1510 arms
    // no timer.
    QTest::addRow("after stop a sound's end leads nowhere") << 6 << 2.0 << "+500 stop play +1000 end +5000"
        << QStringList{"10: play tha-1.mp3", "510: play tha-1.mp3, nextSlide"} << 0;
    QTest::addRow("stop while speaking") << 6 << 2.0 << "+500 stop end +5000"
        << QStringList{"10: play tha-1.mp3"} << 0;
    QTest::addRow("no slides") << 0 << 2.0 << "+1000 end play fwd back replay pause +5000 stop"
        << QStringList{} << 0;
}

void TestSlideshow::scripts()
{
    QFETCH(int, slides);
    QFETCH(double, delay);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    QFETCH(int, endSlide);
    SlideshowRig rig(slides, delay);
    rig.run(script);
    QCOMPARE(rig.log, expected);
    QCOMPARE(rig.show->currentSlide(), endSlide);
}

void TestSlideshow::startSetsTheFlags()
{
    TestRuntime rt;
    FakeGeneral::Install gen;
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
    // Each flag starts at the opposite of what is checked below, so the test passes only if
    // starting the slideshow changes all three.
    Settings::setLoudspeakerVisible(true);
    Settings::setTextVisible(false);
    Settings::playAudio = false; // a silent quiz step ran before
    Slideshow show;
    show.slideshowContent();
    show.initSlideshow();
    QVERIFY(!Settings::loudspeakerVisible());
    QVERIFY(Settings::textVisible());
    QVERIFY(Settings::playAudio);
    QCOMPARE(rt.sound.playingCount(), 1);
}

void TestSlideshow::slidesFollowTheFilteredItems()
{
    TestRuntime rt;
    FakeGeneral::Install gen;
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("2"), QStringLiteral("3"));
    Settings::activeSequenceName = QStringLiteral("guidedTrainingFlow");
    Slideshow show;
    show.slideshowContent();
    // Fetches the array anew on each call, so a list replaced after a filter change is seen.
    auto ids = [] {
        QStringList out;
        for (const ContentItem& i : *Settings::slideshowArray())
            out << i.id;
        return out;
    };
    QCOMPARE(ids(), (QStringList{"31", "32", "33", "34", "35", "36"}));
    // The screen narrows the items after choosing the slides: the slides follow.
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(ids(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // So do items read again.
    QList<ContentItem> again = makeCourseItems();
    // A changed text under the same id tells the newly read items from the old ones, which the ids
    // alone could not do.
    again[0].text_native = QStringLiteral("de-1");
    ContentLoader::setItems(again);
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("1"));
    QCOMPARE(Settings::slideshowArray()->first().text_native, QStringLiteral("de-1"));
}

void TestSlideshow::slideListByActivity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstSlide");
    QTest::addRow("training: the filtered items") << "guidedTrainingFlow" << "7";
    QTest::addRow("error flow: the error list") << "errorFlow" << "99";
    QTest::addRow("any other name: unchanged") << "PQuiz" << "50";
}

void TestSlideshow::slideListByActivity()
{
    QFETCH(QString, name);
    QFETCH(QString, firstSlide);
    TestRuntime rt;
    FakeGeneral::Install gen;
    resetEngineSettings();
    ContentLoader::setItems(makeCourseItems());
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
    // Three sources with distinct first ids: 7 from the filter (cluster 2 follows six items of
    // cluster 1), 99 from the error list, and 50 from the array set beforehand. The id found shows
    // which source was used.
    ContentItem errorItem, earlierItem;
    errorItem.id = QStringLiteral("99");
    earlierItem.id = QStringLiteral("50");
    Settings::errorArray = std::make_shared<const QList<ContentItem>>(QList<ContentItem>{errorItem});
    Settings::setSlideshowArray(std::make_shared<const QList<ContentItem>>(QList<ContentItem>{earlierItem}));
    Settings::activeSequenceName = name;
    Slideshow show;
    show.slideshowContent();
    QCOMPARE(Settings::slideshowArray()->first().id, firstSlide);
}

void TestSlideshow::toggleNative()
{
    TestRuntime rt;
    FakeGeneral::Install gen;
    Settings::setShowNativeLabel(true);
    Slideshow show;
    show.toggleNative();
    QVERIFY(!Settings::showNativeLabel());
    // Sets the opposite value in memory, then reloads. Getting false back proves that
    // toggleNative() saved its result and that the setter alone does not. The second half repeats
    // this for true.
    Settings::setShowNativeLabel(true);
    Settings::checkForSavedSettings();
    QVERIFY(!Settings::showNativeLabel());
    show.toggleNative();
    QVERIFY(Settings::showNativeLabel());
    Settings::setShowNativeLabel(false);
    Settings::checkForSavedSettings();
    QVERIFY(Settings::showNativeLabel());
}

void TestSlideshow::droppedEngineLeavesNoTimer()
{
    SlideshowRig rig(6);
    // The sound ends at 1010 and the clock stops at 1510, so the change due at 3010 is the one
    // pending entry.
    rig.run("+1000 end +500");
    QCOMPARE(rig.rt.scheduler.pendingCount(), 1);
    // Destroying the engine must withdraw its timer, or the scheduler would later call into a
    // deleted object.
    rig.show.reset();
    QCOMPARE(rig.rt.scheduler.pendingCount(), 0);
    // The filter may change after the engine is gone.
    ContentLoader::setFilterCondition(QStringLiteral("1"), QStringLiteral("2"));
}

// Runs on a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
