/*
 * Checks Settings, the process-wide store of the program's values, from outside: its defaults,
 * which writes are announced, how a write by name converts or refuses a value, and what QML sees.
 * The tests write through the static setters or setByName() and read back through the getters or
 * valueByName(), while a ChangeLog collects what arrives on the propertyChange channel. All slots
 * share the one Settings, so their order counts: the check of the defaults has to come before the
 * first write. Later tests put a member into a known state first and open the log afterwards, so
 * that this preparation is not counted.
 */
#include "Settings.h"
#include "TestSupport.h"
#include "models/ApplicationManagement.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

// Records every announcement on the change channel.
struct ChangeLog {
    struct Change {
        QString name;
        QVariant oldValue;
        QVariant newValue;
    };
    QList<Change> changes;
    // The lambda captures this, and the dispatcher outlives a test, so the connection has to end
    // with the log. For the same reason a ChangeLog must stay where it was built: a copy would
    // receive nothing, and its destructor would cut the original's connection.
    QMetaObject::Connection c;
    ChangeLog()
    {
        c = QObject::connect(Settings::staticEventDispatcher(), &Settings::propertyChange,
                             [this](const QString& n, const QVariant& o, const QVariant& v) {
                                 changes.append({n, o, v});
                             });
    }
    ~ChangeLog() { QObject::disconnect(c); }
};

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAreNotAnnounced();
    void notificationTable_data();
    void notificationTable();
    void nanOverNanAnnounces();
    void intMembersTruncate();
    void listsCompareByIdentity();
    void absentAndEmptyTextDiffer();
    void plainMembersAnnounceNothing_data();
    void plainMembersAnnounceNothing();
    void plainMemberWriterAnnouncesNothing();
    void notifySignalFollowsChannel();
    void nestedWriteAnnouncesInside();
    void writeByNameConverts_data();
    void writeByNameConverts();
    void memberCounts();
    void topSpace();
    void qmlSeesSingleton();
};

void TestSettings::defaultsAreNotAnnounced()
{
    // Runs first: nothing has been written yet in this process.
    ChangeLog log;
    QCOMPARE(Settings::nativeISO(), QStringLiteral("en"));
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_0"));
    QCOMPARE(Settings::answerGroupDelay(), 3000.0);
    QCOMPARE(Settings::currentLesson(), 1);
    QCOMPARE(Settings::forceOrientation(), QStringLiteral("auto"));
    QCOMPARE(Settings::transDirection(), QStringLiteral("0"));
    QVERIFY(std::isnan(Settings::lessonScrollPosition()));
    QVERIFY(Settings::targetISO().isNull());
    QCOMPARE(Settings::mp3ButtonToolTip(), QStringLiteral(""));
    // A null QString compares equal to an empty one, so the comparison above would pass for
    // either; this line is what tells the two defaults apart.
    QVERIFY(!Settings::mp3ButtonToolTip().isNull());
    QCOMPARE(Settings::numberRuns()->size(), 110);
    QCOMPARE(Settings::latestDate()->at(0).toDouble(), 0.0);
    QVERIFY(Settings::playAudio);
    QVERIFY(Settings::havePhonetics());
    QCOMPARE(Settings::currentHelpText, QStringLiteral("Thank you for using Quvera"));
    // The log was opened before the reads, so this shows that reading a default, lists included,
    // announces nothing.
    QVERIFY(log.changes.isEmpty());
}

void TestSettings::notificationTable_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    // Counts both writes together, without the start value. In the first row the start is true:
    // false over true announces, false over false does not, which gives 1.
    QTest::addColumn<int>("announcements");

    QTest::addRow("same Boolean twice") << "slowAudio" << QVariant(false) << QVariant(false) << 1;
    QTest::addRow("Boolean change") << "slowAudio" << QVariant(true) << QVariant(false) << 2;
    QTest::addRow("same text twice") << "nativeISO" << QVariant(QStringLiteral("de")) << QVariant(QStringLiteral("de")) << 1;
    QTest::addRow("number change") << "answerGroupDelay" << QVariant(0.0) << QVariant(1500.0) << 2;
    QTest::addRow("member without default") << "targetISO" << QVariant(QStringLiteral("tha"))
                                            << QVariant(QStringLiteral("jpn")) << 2;
    QTest::addRow("scroll position") << "lessonScrollPosition" << QVariant(12.0) << QVariant(12.0) << 1;
}

void TestSettings::notificationTable()
{
    QFETCH(QString, member);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(int, announcements);
    // Start from a value that differs from both writes.
    if (first.typeId() == QMetaType::Bool)
        QVERIFY(Settings::setByName(member, !first.toBool()));
    else if (first.typeId() == QMetaType::QString)
        QVERIFY(Settings::setByName(member, QStringLiteral("start")));
    else
        QVERIFY(Settings::setByName(member, -1.0));
    // Opened after the start value is in place, so that this write is not among the counted ones.
    ChangeLog log;
    QVERIFY(Settings::setByName(member, first));
    QVERIFY(Settings::setByName(member, second));
    QCOMPARE(log.changes.size(), announcements);
    for (const auto& c : log.changes)
        QCOMPARE(c.name, member);
    QCOMPARE(Settings::valueByName(member), second);
}

// NaN is unequal to itself, so a NaN written over a NaN counts as a change each time, unlike any
// other number written twice.
void TestSettings::nanOverNanAnnounces()
{
    Settings::setCanvasWidth(qQNaN());
    ChangeLog log;
    Settings::setCanvasWidth(qQNaN());
    QCOMPARE(log.changes.size(), 1);
    QVERIFY(std::isnan(log.changes[0].oldValue.toDouble()));
    QVERIFY(std::isnan(log.changes[0].newValue.toDouble()));
}

void TestSettings::intMembersTruncate()
{
    Settings::setCurrentLesson(1);
    ChangeLog log;
    QVERIFY(Settings::setByName(QStringLiteral("currentLesson"), 2.7));
    QCOMPARE(Settings::currentLesson(), 2);
    QCOMPARE(log.changes.size(), 1);
    QCOMPARE(log.changes[0].newValue, QVariant(2));
    QVERIFY(Settings::setByName(QStringLiteral("currentLesson"), 2.2));
    QCOMPARE(log.changes.size(), 1);
    QVERIFY(Settings::setByName(QStringLiteral("activeSequenceNr"), -1.9));
    QCOMPARE(Settings::activeSequenceNr(), -1);
    QVERIFY(Settings::setByName(QStringLiteral("activeSequenceNr"), qQNaN()));
    QCOMPARE(Settings::activeSequenceNr(), 0);
}

void TestSettings::listsCompareByIdentity()
{
    ChangeLog log;
    // This is the very list that Settings holds, not a copy. The entry changed through it is
    // therefore changed in Settings too, and handing the same pointer back is no change.
    SharedList runs = Settings::numberRuns();
    (*runs)[4] = 3.0; // in place: no event
    Settings::setNumberRuns(runs);
    QCOMPARE(log.changes.size(), 0);
    auto copy = std::make_shared<QVariantList>(*runs);
    Settings::setNumberRuns(copy); // equal contents, another object
    QCOMPARE(log.changes.size(), 1);
    QCOMPARE(log.changes[0].name, QStringLiteral("numberRuns"));
    Settings::setNumberRuns(copy);
    QCOMPARE(log.changes.size(), 1);
}

void TestSettings::absentAndEmptyTextDiffer()
{
    Settings::setTmpInfo(QString());
    ChangeLog log;
    Settings::setTmpInfo(QStringLiteral(""));
    Settings::setTmpInfo(QString());
    // Null to empty and empty to null are one change each, although QString's own comparison calls
    // the two equal.
    QCOMPARE(log.changes.size(), 2);
    QVERIFY(log.changes[0].oldValue.toString().isNull());
    QVERIFY(!log.changes[0].newValue.toString().isNull());
}

void TestSettings::plainMembersAnnounceNothing_data()
{
    QTest::addColumn<QString>("member");
    for (const char* name : {"playAudio", "activeSequenceArray", "guidedQuizFlow", "activeSequenceName", "errorArray",
                             "mistakesList", "isAirApplication", "isMobileVersion", "standardFontSize", "manualURL",
                             "makeScreenshot", "makeRunningNr", "langSelPopUpOpen"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestSettings::plainMembersAnnounceNothing()
{
    // No way to announce one exists: no property a binding could follow, no change
    // signal, and the write by name refuses it (and announces nothing).
    QFETCH(QString, member);
    const QMetaObject& mo = Settings::staticMetaObject;
    QCOMPARE(mo.indexOfProperty(member.toLatin1().constData()), -1);
    QCOMPARE(mo.indexOfSignal((member + QStringLiteral("Changed()")).toLatin1().constData()), -1);
    QVERIFY(!Settings::isNotifying(member));
    ChangeLog log;
    // A Boolean and a number are both tried, so that for members of these types one value fits and
    // the refusal cannot come from a failed conversion.
    QVERIFY(!Settings::setByName(member, QVariant(false)));
    QVERIFY(!Settings::setByName(member, QVariant(2.0)));
    QVERIFY(log.changes.isEmpty());
}

void TestSettings::plainMemberWriterAnnouncesNothing()
{
    // A writer of the application sets the plain member, and nothing is heard of it.
    Settings::activeSequenceArray = QuizFlow();
    // Written before the log opens, so that what is recorded comes from setDefaultQuizFlow()
    // alone.
    Settings::setPreferredGQ(2);
    ChangeLog log;
    ApplicationManagement().setDefaultQuizFlow();
    QCOMPARE(Settings::activeSequenceArray, Settings::guidedQuizFlowFor(2));
    // Two empty flows would also compare equal above; this makes sure that a flow was really set.
    QVERIFY(Settings::activeSequenceArray);
    QVERIFY(log.changes.isEmpty());
    Settings::setPreferredGQ(0);
}

void TestSettings::notifySignalFollowsChannel()
{
    QSignalSpy spy(Settings::instance(), &Settings::haveGrammarChanged);
    const bool now = Settings::haveGrammar();
    Settings::setHaveGrammar(!now);
    Settings::setHaveGrammar(!now);
    // The second write repeats the value just set, so the member's own signal, like the channel,
    // is sent once.
    QCOMPARE(spy.count(), 1);
    Settings::setHaveGrammar(now);
}

void TestSettings::nestedWriteAnnouncesInside()
{
    Settings::setTextVisible(false);
    Settings::setLoudspeakerVisible(false);
    QStringList order;
    auto c = QObject::connect(Settings::instance(), &Settings::propertyChange,
                              [&](const QString& n, const QVariant&, const QVariant&) {
                                  order << n;
                                  if (n == QLatin1String("textVisible"))
                                      Settings::setLoudspeakerVisible(true);
                              });
    // The listener writes a second member while the first is still being announced. That inner
    // write is announced before this call returns, and the listener is entered again for it, hence
    // the test on the name that keeps it from acting twice.
    Settings::setTextVisible(true);
    QObject::disconnect(c);
    QCOMPARE(order, (QStringList{QStringLiteral("textVisible"), QStringLiteral("loudspeakerVisible")}));
    QVERIFY(Settings::loudspeakerVisible());
}

void TestSettings::writeByNameConverts_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVariant>("stored");
    QTest::addRow("int into Number") << "slideshowDelay" << QVariant(5) << true << QVariant(5.0);
    QTest::addRow("text into Boolean") << "slowAudio" << QVariant(QStringLiteral("true")) << false << QVariant();
    QTest::addRow("number into text") << "nativeISO" << QVariant(3.0) << false << QVariant();
    QTest::addRow("Boolean into Number") << "preferredGQ" << QVariant(true) << false << QVariant();
    QTest::addRow("list with text entry") << "latestScore" << QVariant(QVariantList{1.0, QStringLiteral("x")})
                                          << false << QVariant();
}

void TestSettings::writeByNameConverts()
{
    QFETCH(QString, member);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QVariant, stored);
    const QVariant before = Settings::valueByName(member);
    QCOMPARE(Settings::setByName(member, value), accepted);
    // A refused value must leave the member as it was. List members come back as a SharedList, so
    // for them the pointers are compared: not even an equal copy may have taken the old list's
    // place.
    if (accepted)
        QCOMPARE(Settings::valueByName(member), stored);
    else if (before.typeId() != qMetaTypeId<SharedList>())
        QCOMPARE(Settings::valueByName(member), before);
    else
        QCOMPARE(Settings::valueByName(member).value<SharedList>(), before.value<SharedList>());
}

void TestSettings::memberCounts()
{
    QCOMPARE(Settings::savedSettingsVariables.size(), 19);
    for (const QString& name : Settings::savedSettingsVariables)
        QVERIFY2(Settings::isNotifying(name), qPrintable(name));
    int notifying = 0;
    const QMetaObject& mo = Settings::staticMetaObject;
    // Starting at methodOffset() leaves out inherited signals such as objectNameChanged. The
    // suffix leaves out propertyChange, which ends in "Change". A notifying member added or
    // removed shifts the expected total below.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name().endsWith("Changed"))
            ++notifying;
    }
    QCOMPARE(notifying, 54);
}

void TestSettings::topSpace()
{
    QCOMPARE(Settings::topSpace(), 65.0);
}

void TestSettings::qmlSeesSingleton()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Quvera\nQtObject { property string code: Settings.nativeISO;"
                      " property bool ios: Settings.isIOS }",
                      QUrl());
    // Declared after the engine and the component, so that the object is destroyed before them.
    std::unique_ptr<QObject> obj(component.create());
    QVERIFY2(obj, qPrintable(component.errorString()));
    Settings::setNativeISO(QStringLiteral("fr"));
    // The value was written after the object was created, so this passes only if the QML binding
    // follows the change signal.
    QCOMPARE(obj->property("code").toString(), QStringLiteral("fr"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
