/*
 * Keeps the application's run-time state in static fields and offers much of it to QML as bindable
 * properties. A getter reads its field directly, while a change goes through a setter so that the
 * member's own signal and the general propertyChange signal can follow. Members can also be
 * reached by name through a table of type-erased accessors, the form that suits stored entries,
 * which are keyed by name. checkForSavedSettings brings stored values in, flushNow sends one
 * member out, retryStoreWrites picks up writes that did not get through, and updateStatistics
 * handles the three per-lesson lists. A further group of public fields bypasses this route, so
 * code that changes one must inform whoever depends on it.
 */
#pragma once

#include "settings/LocalisationTable.h"
#include "settings/QuizFlowStep.h"
#include "settings/ReferenceTables.h"
#include "settings/SharedList.h"
#include "models/ContentItem.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <limits>
#include <memory>

#ifndef QUVERA_MANUAL_URL
// Default for builds that do not define the macro themselves. A build that does must pass a quoted
// string literal, because manualURL wraps the macro in QStringLiteral, which does not accept a
// variable or bare text.
#define QUVERA_MANUAL_URL "https://quvera.example/manual.pdf"
#endif
#ifndef QUVERA_VIDEO_URL
#define QUVERA_VIDEO_URL "https://quvera.example/video"
#endif
#ifndef QUVERA_HOMEPAGE_URL
#define QUVERA_HOMEPAGE_URL "https://quvera.example/"
#endif


// All global state, preferences and reference tables. Every member is static;
// the one instance is the change channel and the QML singleton.
class Settings : public QObject, public ReferenceTables, public LocalisationTable
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isIOS READ isIOS WRITE setIsIOS NOTIFY isIOSChanged)
    Q_PROPERTY(bool isSmallTablet READ isSmallTablet WRITE setIsSmallTablet NOTIFY isSmallTabletChanged)
    Q_PROPERTY(bool isBB READ isBB WRITE setIsBB NOTIFY isBBChanged)
    Q_PROPERTY(bool isQ10 READ isQ10 WRITE setIsQ10 NOTIFY isQ10Changed)
    Q_PROPERTY(QString deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(bool screenOn READ screenOn WRITE setScreenOn NOTIFY screenOnChanged)
    Q_PROPERTY(double canvasWidth READ canvasWidth WRITE setCanvasWidth NOTIFY canvasWidthChanged)
    Q_PROPERTY(double appWidth READ appWidth WRITE setAppWidth NOTIFY appWidthChanged)
    Q_PROPERTY(double appHeight READ appHeight WRITE setAppHeight NOTIFY appHeightChanged)
    Q_PROPERTY(double scalingFactiorUI READ scalingFactiorUI WRITE setScalingFactiorUI NOTIFY scalingFactiorUIChanged)
    Q_PROPERTY(double fontSizeMultiplier READ fontSizeMultiplier WRITE setFontSizeMultiplier NOTIFY fontSizeMultiplierChanged)
    Q_PROPERTY(double disabledFontSizeMultiplier READ disabledFontSizeMultiplier WRITE setDisabledFontSizeMultiplier NOTIFY disabledFontSizeMultiplierChanged)
    Q_PROPERTY(QString nativeISO READ nativeISO WRITE setNativeISO NOTIFY nativeISOChanged)
    Q_PROPERTY(QString targetScriptType READ targetScriptType WRITE setTargetScriptType NOTIFY targetScriptTypeChanged)
    Q_PROPERTY(bool slowAudio READ slowAudio WRITE setSlowAudio NOTIFY slowAudioChanged)
    Q_PROPERTY(double slideshowDelay READ slideshowDelay WRITE setSlideshowDelay NOTIFY slideshowDelayChanged)
    Q_PROPERTY(int currentLesson READ currentLesson WRITE setCurrentLesson NOTIFY currentLessonChanged)
    Q_PROPERTY(double preferredGQ READ preferredGQ WRITE setPreferredGQ NOTIFY preferredGQChanged)
    Q_PROPERTY(bool showNativeLabel READ showNativeLabel WRITE setShowNativeLabel NOTIFY showNativeLabelChanged)
    Q_PROPERTY(double lessonScrollPosition READ lessonScrollPosition WRITE setLessonScrollPosition NOTIFY lessonScrollPositionChanged)
    Q_PROPERTY(double answerGroupDelay READ answerGroupDelay WRITE setAnswerGroupDelay NOTIFY answerGroupDelayChanged)
    Q_PROPERTY(QString forceOrientation READ forceOrientation WRITE setForceOrientation NOTIFY forceOrientationChanged)
    Q_PROPERTY(bool doNotShow1stUse READ doNotShow1stUse WRITE setDoNotShow1stUse NOTIFY doNotShow1stUseChanged)
    Q_PROPERTY(bool veryFirstLaunch READ veryFirstLaunch WRITE setVeryFirstLaunch NOTIFY veryFirstLaunchChanged)
    Q_PROPERTY(bool countDown READ countDown WRITE setCountDown NOTIFY countDownChanged)
    Q_PROPERTY(bool printPhonetics READ printPhonetics WRITE setPrintPhonetics NOTIFY printPhoneticsChanged)
    Q_PROPERTY(bool printScript READ printScript WRITE setPrintScript NOTIFY printScriptChanged)
    Q_PROPERTY(QString targetISO READ targetISO WRITE setTargetISO NOTIFY targetISOChanged)
    Q_PROPERTY(QString lessonVersion READ lessonVersion WRITE setLessonVersion NOTIFY lessonVersionChanged)
    Q_PROPERTY(QString languageName READ languageName WRITE setLanguageName NOTIFY languageNameChanged)
    Q_PROPERTY(bool havePhonetics READ havePhonetics WRITE setHavePhonetics NOTIFY havePhoneticsChanged)
    Q_PROPERTY(bool haveGrammar READ haveGrammar WRITE setHaveGrammar NOTIFY haveGrammarChanged)
    Q_PROPERTY(QString script_example READ script_example WRITE setScript_example NOTIFY script_exampleChanged)
    Q_PROPERTY(QString phonetic_example READ phonetic_example WRITE setPhonetic_example NOTIFY phonetic_exampleChanged)
    Q_PROPERTY(QString audio_example READ audio_example WRITE setAudio_example NOTIFY audio_exampleChanged)
    Q_PROPERTY(double firstLessonNr READ firstLessonNr WRITE setFirstLessonNr NOTIFY firstLessonNrChanged)
    Q_PROPERTY(int activeSequenceNr READ activeSequenceNr WRITE setActiveSequenceNr NOTIFY activeSequenceNrChanged)
    Q_PROPERTY(QString transDirection READ transDirection WRITE setTransDirection NOTIFY transDirectionChanged)
    Q_PROPERTY(bool textVisible READ textVisible WRITE setTextVisible NOTIFY textVisibleChanged)
    Q_PROPERTY(bool loudspeakerVisible READ loudspeakerVisible WRITE setLoudspeakerVisible NOTIFY loudspeakerVisibleChanged)
    Q_PROPERTY(double questionNumber READ questionNumber WRITE setQuestionNumber NOTIFY questionNumberChanged)
    Q_PROPERTY(bool quizViewActive READ quizViewActive WRITE setQuizViewActive NOTIFY quizViewActiveChanged)
    Q_PROPERTY(bool needInit READ needInit WRITE setNeedInit NOTIFY needInitChanged)
    Q_PROPERTY(double numberCorrectAnswers READ numberCorrectAnswers WRITE setNumberCorrectAnswers NOTIFY numberCorrectAnswersChanged)
    Q_PROPERTY(double numberWrongAnswers READ numberWrongAnswers WRITE setNumberWrongAnswers NOTIFY numberWrongAnswersChanged)
    Q_PROPERTY(QString mp3ButtonLabel READ mp3ButtonLabel WRITE setMp3ButtonLabel NOTIFY mp3ButtonLabelChanged)
    Q_PROPERTY(bool mp3ButtonEnable READ mp3ButtonEnable WRITE setMp3ButtonEnable NOTIFY mp3ButtonEnableChanged)
    Q_PROPERTY(QString mp3ButtonToolTip READ mp3ButtonToolTip WRITE setMp3ButtonToolTip NOTIFY mp3ButtonToolTipChanged)
    Q_PROPERTY(QString tmpInfo READ tmpInfo WRITE setTmpInfo NOTIFY tmpInfoChanged)


public:
    // Length of a fresh statistics list, so its valid indexes run from 0 to 109. Being constexpr,
    // it is ready before the static fields below call makeZeros during program start.
    static constexpr int statisticsSize = 110;

    // Gives C++ code the object on which signals are connected and emitted. The state itself is
    // static and needs no object, but a Qt signal does, so static setters have to come here to
    // announce a change.
    static Settings* instance();
    // Factory that the QML engine calls for a QML_SINGLETON type. It is needed because the
    // constructor is private and the engine cannot build the object itself. QML has to receive the
    // same object that instance() returns, since bindings attached to a second one would miss the
    // signals emitted on the first.
    static Settings* create(QQmlEngine*, QJSEngine*);
    // The change channel: propertyChange(name, old, new) for every notifying member.
    static Settings* staticEventDispatcher() { return instance(); }

    // Writes a member by its name through its write operation, converting the
    // value to the member's type. False when the name is unknown or the value
    // cannot be converted (nothing is written then).
    static bool setByName(const QString& name, const QVariant& value);
    // Read counterpart of setByName: the value comes back wrapped in a QVariant, so a caller can
    // handle members of different types with the same code and convert afterwards.
    static QVariant valueByName(const QString& name);
    // Tells by name whether a change of the member is announced. Generic code can use it to
    // separate members it may observe through propertyChange from the plain ones, which change
    // silently.
    static bool isNotifying(const QString& name);

    // The stored members, in restore order.
    static const QStringList savedSettingsVariables;

    // Stores the member named key; any other key stores nothing. False when the
    // store could not be written (the member keeps its value all the same).
    static bool flushNow(const QString& key);
    // False when an entry was skipped or the store could not be read now (then
    // what an earlier restore of this run read is applied again, or, before any,
    // every member keeps its value and the run goes on from there).
    static bool checkForSavedSettings();
    // Writes what the store could not take earlier; its retry timer calls this.
    static bool retryStoreWrites();
    // Records the finished quiz of the current lesson. The three lists are written
    // together, in one transaction, as this run added to what the store holds at
    // that moment; the lists then hold what is stored.
    static bool updateStatistics(const QDateTime& now = QDateTime::currentDateTime());
    static double topSpace();
    static double scoreOf(double correct, double wrong);
    // A fresh statistics list: statisticsSize zeros.
    static SharedList makeZeros() { return std::make_shared<QVariantList>(statisticsSize, QVariant(0.0)); }

signals:
    // Carries the member's name and both values as QVariant, so one connection can serve members
    // of different types and pick by name. The old value travels with the signal because the field
    // may already hold the new one when a receiver runs.
    void propertyChange(const QString& property, const QVariant& oldValue, const QVariant& newValue);

public:
    static bool isIOS() { return s_isIOS; }
    // This and the setters below are static, so C++ calls them without an object, while QML
    // reaches the same functions through the WRITE part of the matching Q_PROPERTY.
    static void setIsIOS(bool value);
    static bool isSmallTablet() { return s_isSmallTablet; }
    static void setIsSmallTablet(bool value);
    static bool isBB() { return s_isBB; }
    static void setIsBB(bool value);
    static bool isQ10() { return s_isQ10; }
    static void setIsQ10(bool value);
    // Strings are returned by value, which Qt's implicit sharing keeps cheap. Editing the returned
    // string changes the caller's copy and not the member, so a new value has to go back through
    // the setter.
    static QString deviceType() { return s_deviceType; }
    static void setDeviceType(const QString& value);
    static bool screenOn() { return s_screenOn; }
    static void setScreenOn(bool value);
    static double canvasWidth() { return s_canvasWidth; }
    static void setCanvasWidth(double value);
    static double appWidth() { return s_appWidth; }
    static void setAppWidth(double value);
    static double appHeight() { return s_appHeight; }
    static void setAppHeight(double value);
    static double scalingFactiorUI() { return s_scalingFactiorUI; }
    static void setScalingFactiorUI(double value);
    static double fontSizeMultiplier() { return s_fontSizeMultiplier; }
    static void setFontSizeMultiplier(double value);
    static double disabledFontSizeMultiplier() { return s_disabledFontSizeMultiplier; }
    static void setDisabledFontSizeMultiplier(double value);
    static QString nativeISO() { return s_nativeISO; }
    static void setNativeISO(const QString& value);
    static QString targetScriptType() { return s_targetScriptType; }
    static void setTargetScriptType(const QString& value);
    static bool slowAudio() { return s_slowAudio; }
    static void setSlowAudio(bool value);
    static double slideshowDelay() { return s_slideshowDelay; }
    static void setSlideshowDelay(double value);
    static int currentLesson() { return s_currentLesson; }
    static void setCurrentLesson(int value);
    static double preferredGQ() { return s_preferredGQ; }
    static void setPreferredGQ(double value);
    static bool showNativeLabel() { return s_showNativeLabel; }
    static void setShowNativeLabel(bool value);
    static double lessonScrollPosition() { return s_lessonScrollPosition; }
    static void setLessonScrollPosition(double value);
    static double answerGroupDelay() { return s_answerGroupDelay; }
    static void setAnswerGroupDelay(double value);
    static QString forceOrientation() { return s_forceOrientation; }
    static void setForceOrientation(const QString& value);
    static bool doNotShow1stUse() { return s_doNotShow1stUse; }
    static void setDoNotShow1stUse(bool value);
    static bool veryFirstLaunch() { return s_veryFirstLaunch; }
    static void setVeryFirstLaunch(bool value);
    static bool countDown() { return s_countDown; }
    static void setCountDown(bool value);
    static bool printPhonetics() { return s_printPhonetics; }
    static void setPrintPhonetics(bool value);
    static bool printScript() { return s_printScript; }
    static void setPrintScript(bool value);
    // Hands out the shared pointer, not a copy of the list, so the caller and this class look at
    // the same elements. A change made inside the list does not pass through setNumberRuns and is
    // therefore not announced. To publish a change, build a new list and pass that to the setter.
    // The same holds for latestScore and latestDate.
    static SharedList numberRuns() { return s_numberRuns; }
    static void setNumberRuns(const SharedList& value);
    static SharedList latestScore() { return s_latestScore; }
    static void setLatestScore(const SharedList& value);
    static SharedList latestDate() { return s_latestDate; }
    static void setLatestDate(const SharedList& value);
    static QString targetISO() { return s_targetISO; }
    static void setTargetISO(const QString& value);
    static QString lessonVersion() { return s_lessonVersion; }
    static void setLessonVersion(const QString& value);
    static QString languageName() { return s_languageName; }
    static void setLanguageName(const QString& value);
    static bool havePhonetics() { return s_havePhonetics; }
    static void setHavePhonetics(bool value);
    static bool haveGrammar() { return s_haveGrammar; }
    static void setHaveGrammar(bool value);
    static QString script_example() { return s_script_example; }
    static void setScript_example(const QString& value);
    static QString phonetic_example() { return s_phonetic_example; }
    static void setPhonetic_example(const QString& value);
    static QString audio_example() { return s_audio_example; }
    static void setAudio_example(const QString& value);
    // Returned as a double and NaN until it is set, unlike currentLesson, which is an int. Test it
    // with qIsNaN before converting, because turning NaN into an int is undefined behaviour in
    // C++.
    static double firstLessonNr() { return s_firstLessonNr; }
    static void setFirstLessonNr(double value);
    static SharedList picItem() { return s_picItem; }
    static void setPicItem(const SharedList& value);
    // The number is announced, but activeSequenceName and activeSequenceArray are plain fields. A
    // directly connected receiver runs inside the setter call, so assign those two before calling
    // setActiveSequenceNr, or the receiver reads the values of the previous sequence.
    static int activeSequenceNr() { return s_activeSequenceNr; }
    static void setActiveSequenceNr(int value);
    static ItemList slideshowArray() { return s_slideshowArray; }
    static void setSlideshowArray(const ItemList& value);
    static QString transDirection() { return s_transDirection; }
    static void setTransDirection(const QString& value);
    static bool textVisible() { return s_textVisible; }
    static void setTextVisible(bool value);
    static bool loudspeakerVisible() { return s_loudspeakerVisible; }
    static void setLoudspeakerVisible(bool value);
    static double questionNumber() { return s_questionNumber; }
    static void setQuestionNumber(double value);
    static bool quizViewActive() { return s_quizViewActive; }
    static void setQuizViewActive(bool value);
    static bool needInit() { return s_needInit; }
    static void setNeedInit(bool value);
    // The two answer counters are doubles like the parameters of scoreOf, so they can be passed to
    // it without conversion.
    static double numberCorrectAnswers() { return s_numberCorrectAnswers; }
    static void setNumberCorrectAnswers(double value);
    static double numberWrongAnswers() { return s_numberWrongAnswers; }
    static void setNumberWrongAnswers(double value);
    static QString mp3ButtonLabel() { return s_mp3ButtonLabel; }
    static void setMp3ButtonLabel(const QString& value);
    static bool mp3ButtonEnable() { return s_mp3ButtonEnable; }
    static void setMp3ButtonEnable(bool value);
    static QString mp3ButtonToolTip() { return s_mp3ButtonToolTip; }
    static void setMp3ButtonToolTip(const QString& value);
    static QString tmpInfo() { return s_tmpInfo; }
    static void setTmpInfo(const QString& value);

    // Plain members: read and written directly, never announced.
    static inline bool isDesktopWeb = false;
    // These fields have no Q_PROPERTY, so QML cannot bind to them. If the interface must follow
    // one of them, turn it into a notifying member: a private field, a getter, a setter, a signal
    // and a Q_PROPERTY line.
    static inline bool isAirApplication = false;
    static inline bool isMobileVersion = false;
    static inline int standardFontSize = 24;
    static inline QString activeSequenceName = QString();
    static inline QuizFlow activeSequenceArray = QuizFlow();
    static inline QuizFlow guidedQuizFlow = QuizFlow();
    static inline ItemList errorArray = ItemList();
    static inline bool playAudio = true;
    static inline ItemList mistakesList = ItemList();
    // The macro supplies the starting value; the field itself stays writable at run time.
    // Assigning to it does not touch the macro, so other code that uses the macro directly would
    // still see the built-in address.
    static inline QString manualURL = QStringLiteral(QUVERA_MANUAL_URL);
    static inline QString videoURL = QStringLiteral(QUVERA_VIDEO_URL);
    static inline QString homepageURL = QStringLiteral(QUVERA_HOMEPAGE_URL);
    static inline QString currentHelpText = QStringLiteral("Thank you for using Quvera");
    static inline QString currentHelpTitle = QStringLiteral("Help");
    static inline QString PDFpath = QString();
    static inline bool makeScreenshot = false;
    // The screenshot numbers start at 1, not 0, so code that uses one as a list index has to
    // subtract 1 first.
    static inline double makeRunningNr = 1;
    static inline bool makeScreenshotProOnly = false;
    static inline double makeScreenshotLocalNr = 1;
    static inline double makeScreenshotTargetNr = 1;
    static inline double currentTargetNr = 1;
    static inline bool shotFlag = true;
    static inline double makeScreenshotWidth = 1024;
    static inline double makeScreenshotHeight = 768;
    static inline bool langSelPopUpOpen = false;

signals:
    // The per-member signals carry no value; a receiver calls the getter to learn the new state.
    // Their names must match the NOTIFY entries above, since moc rejects a property whose notify
    // signal does not exist. The empty parameter list also matters to writeNotifying, which takes
    // a pointer to a signal of exactly this shape.
    void isIOSChanged();
    void isSmallTabletChanged();
    void isBBChanged();
    void isQ10Changed();
    void deviceTypeChanged();
    void screenOnChanged();
    void canvasWidthChanged();
    void appWidthChanged();
    void appHeightChanged();
    void scalingFactiorUIChanged();
    void fontSizeMultiplierChanged();
    void disabledFontSizeMultiplierChanged();
    void nativeISOChanged();
    void targetScriptTypeChanged();
    void slowAudioChanged();
    void slideshowDelayChanged();
    void currentLessonChanged();
    void preferredGQChanged();
    void showNativeLabelChanged();
    void lessonScrollPositionChanged();
    void answerGroupDelayChanged();
    void forceOrientationChanged();
    void doNotShow1stUseChanged();
    void veryFirstLaunchChanged();
    void countDownChanged();
    void printPhoneticsChanged();
    void printScriptChanged();
    // The three statistics lists, picItem and slideshowArray have a change signal but no
    // Q_PROPERTY. C++ code can connect to these signals and call the getter, whereas a QML binding
    // has no property to read.
    void numberRunsChanged();
    void latestScoreChanged();
    void latestDateChanged();
    void targetISOChanged();
    void lessonVersionChanged();
    void languageNameChanged();
    void havePhoneticsChanged();
    void haveGrammarChanged();
    void script_exampleChanged();
    void phonetic_exampleChanged();
    void audio_exampleChanged();
    void firstLessonNrChanged();
    void picItemChanged();
    void activeSequenceNrChanged();
    void slideshowArrayChanged();
    void transDirectionChanged();
    void textVisibleChanged();
    void loudspeakerVisibleChanged();
    void questionNumberChanged();
    void quizViewActiveChanged();
    void needInitChanged();
    void numberCorrectAnswersChanged();
    void numberWrongAnswersChanged();
    void mp3ButtonLabelChanged();
    void mp3ButtonEnableChanged();
    void mp3ButtonToolTipChanged();
    void tmpInfoChanged();

private:
    // Takes a list of name and value pairs, not a single pair, so entries that belong together can
    // be handed over in one call. The false result has to reach the caller, because flushNow and
    // updateStatistics promise to report a failed write.
    static bool writeStored(const QList<QPair<QString, QVariant>>& entries);

    // The values given here apply until a setter runs or a stored value is restored. Static inline
    // fields are defined in the class itself, so adding one needs no separate definition in a
    // source file, and including the header in several places still yields one shared field.
    static inline bool s_isIOS = false;
    static inline bool s_isSmallTablet = false;
    static inline bool s_isBB = false;
    static inline bool s_isQ10 = false;
    static inline QString s_deviceType = QString();
    static inline bool s_screenOn = false;
    // NaN marks a width that has no value yet. NaN compares unequal even to itself, so
    // s_canvasWidth == qQNaN() is false in this state; use qIsNaN. A change check written with ==
    // would likewise see a difference when NaN replaces NaN.
    static inline double s_canvasWidth = qQNaN();
    static inline double s_appWidth = 10;
    static inline double s_appHeight = 10;
    static inline double s_scalingFactiorUI = 1;
    static inline double s_fontSizeMultiplier = 1;
    static inline double s_disabledFontSizeMultiplier = 1;
    static inline QString s_nativeISO = QStringLiteral("en");
    static inline QString s_targetScriptType = QStringLiteral("text_target_0");
    static inline bool s_slowAudio = false;
    static inline double s_slideshowDelay = 2;
    static inline int s_currentLesson = 1;
    static inline double s_preferredGQ = 0;
    static inline bool s_showNativeLabel = true;
    static inline double s_lessonScrollPosition = qQNaN();
    static inline double s_answerGroupDelay = 3000;
    static inline QString s_forceOrientation = QStringLiteral("auto");
    static inline bool s_doNotShow1stUse = false;
    static inline bool s_veryFirstLaunch = true;
    static inline bool s_countDown = false;
    static inline bool s_printPhonetics = false;
    static inline bool s_printScript = true;
    // Each of the three fields calls makeZeros for itself and so owns a separate list.
    // Initialising one from another would copy the pointer, and a score written at index 5 would
    // then also appear as the run count at index 5.
    static inline SharedList s_numberRuns = makeZeros();
    static inline SharedList s_latestScore = makeZeros();
    // A fresh entry is the number 0.0, not a date or an invalid QVariant. Code that reads a date
    // from here must expect that number, since converting it with toDateTime gives an invalid
    // QDateTime.
    static inline SharedList s_latestDate = makeZeros();
    static inline QString s_targetISO = QString();
    static inline QString s_lessonVersion = QString();
    static inline QString s_languageName = QString();
    static inline bool s_havePhonetics = true;
    static inline bool s_haveGrammar = false;
    static inline QString s_script_example = QString();
    static inline QString s_phonetic_example = QString();
    static inline QString s_audio_example = QString();
    static inline double s_firstLessonNr = qQNaN();
    // Default-constructed, so unlike the statistics lists it starts without a list behind it.
    // Check the pointer before using it.
    static inline SharedList s_picItem = SharedList();
    static inline int s_activeSequenceNr = 0;
    static inline ItemList s_slideshowArray = ItemList();
    // A string, although it starts as a digit. Compare it with the text "0", not with the number
    // 0, and assign text in the setter as well.
    static inline QString s_transDirection = QStringLiteral("0");
    static inline bool s_textVisible = false;
    static inline bool s_loudspeakerVisible = false;
    // NaN until a question number is set, and arithmetic does not lead out of that state: NaN + 1
    // is still NaN. A real number therefore has to be assigned before the value is counted up.
    static inline double s_questionNumber = qQNaN();
    static inline bool s_quizViewActive = false;
    static inline bool s_needInit = false;
    static inline double s_numberCorrectAnswers = 0;
    static inline double s_numberWrongAnswers = 0;
    static inline QString s_mp3ButtonLabel = QStringLiteral("MP3 Download");
    static inline bool s_mp3ButtonEnable = true;
    static inline QString s_mp3ButtonToolTip = QStringLiteral("");
    static inline QString s_tmpInfo = QString();

    // Pair of accessors that hides a member's type behind QVariant, so bool, double, string and
    // list members fit in one table. Neither function takes an object, because the members they
    // reach are static.
    struct MemberAccess {
        std::function<QVariant()> get;
        // Returns a bool because converting from QVariant can fail. setByName depends on this
        // answer for its own result, so an entry must report false before it touches the member,
        // not after a partial write.
        std::function<bool(const QVariant&)> set;
    };
    // Maps a member's name to its accessors. The result is a const reference, so callers can look
    // up but not alter entries, and the table must outlive the call. QHash keeps no order, so the
    // table cannot stand in for savedSettingsVariables where the restore order counts. A new
    // member that should be reachable by name needs an entry here, spelled exactly as callers and
    // stored keys spell it.
    static const QHash<QString, MemberAccess>& memberTable();

    // Shared write path for members of different types: storage is the field to change, name is
    // what propertyChange reports, and notify is the member's own signal. T is deduced from both
    // storage and value, so the two types must agree exactly. For example, passing
    // s_questionNumber with the literal 1 deduces double and int and does not compile, while 1.0
    // does. The name is plain text that the compiler cannot check against the field, so keep both
    // in step when renaming.
    template <typename T>
    static void writeNotifying(T& storage, const T& value, const QString& name, void (Settings::*notify)());

    // Private, so code outside the class cannot create a second object and has to go through
    // instance() or create(). Without a parent argument the object belongs to no QObject tree, and
    // no parent deletes it.
    explicit Settings(QObject* parent = nullptr) : QObject(parent) {}
};
