#pragma once

#include "screens/QuizLauncher.h"
#include "platform/Scheduler.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

class QQuickWindow;

// The developer's walk through the screens of one interface, for every
// language pair, saving a picture of each screen it visits into the
// documents folder. It exists only while Settings.makeScreenshot is set:
// begin() makes nothing otherwise.
//
// It follows the navigator: each new live screen, once its fade has ended,
// is looked up in the interface's walk table by its name and
// Settings.makeRunningNr; the row says how long to let it settle, which
// picture to take, what to change and where to go next. A push the navigator
// refuses (a screen this build lacks) is skipped: what that screen would have
// changed is changed, and the walk goes on from where it stands.
class ScreenshotTour : public QObject
{
    Q_OBJECT

public:
    // What a row changes once its picture is taken.
    enum class Effect {
        None,
        AfterPictureQuiz,     // makeRunningNr 2
        AfterTranslationQuiz, // makeRunningNr 3, the standard script again
        RaiseRunningNr,       // a quiz met at a step no row names
        AfterTrainingPhone,   // makeRunningNr 99
        AfterExplorerTablet,  // 4 when there are grammar notes, else 99
        AfterGrammar,         // makeRunningNr 99
        LanguageStep          // the next language pair
    };
    // Where a row goes next.
    enum class Next {
        Nothing,
        Push,            // the row's screen
        Launch,          // the row's quiz kind, through the launcher
        LaunchOrPro,     // the picture quiz; the settings screen in the shortened walk
        TrainingPhone,   // the grammar notes when there are any, else the explorer
        NewStartScreen   // once the items of the new pair are loaded
    };
    struct Row {
        QString screen;
        int runningNr = 0; // 0: any
        int waitMs = 0;
        int shot = 0;      // 0: no picture
        Effect effect = Effect::None;
        Next next = Next::Nothing;
        QString arg;       // a screen or a quiz kind
        int fadeMs = 300;
    };

    static const QList<Row>& walk(UiKind ui);
    // The row for an arrival; null when the table names none.
    static const Row* rowFor(UiKind ui, const QString& screen, int runningNr);
    static QString startScreen(UiKind ui);
    static const QStringList& nativeCodes(UiKind ui);
    static const QStringList& targetCodes();

    // "shot-<target>-<native>-<number>.png"; empty when a code is not made of
    // lower-case letters alone or the number is below 1.
    static bool isCode(const QString& code);
    static QString fileName(const QString& target, const QString& native, int number);
    // A white picture of `size` with the window's picture drawn into its
    // top-left corner at `stage` (the stage's size in picture pixels).
    static QImage compose(const QImage& window, const QSizeF& stage, const QSize& size);

    // The tour for the scene's window, when the switch is on; else nothing.
    static ScreenshotTour* begin(QQuickWindow* window, UiKind ui);

    ScreenshotTour(QQuickWindow* window, UiKind ui, QObject* parent = nullptr);
    ~ScreenshotTour() override;

    UiKind ui() const { return m_ui; }
    bool finished() const { return m_finished; }

    // Takes picture `number` of the stage as it stands now; false when
    // nothing was written (a bad code or size, a folder that cannot be written).
    bool shoot(int number);
    // Moves to the next language pair as the settings screens do; false (and
    // nothing changed) after the last pair. onLoaded runs once the items of
    // the new pair are rebuilt (or their reload has given up).
    bool languageStep(std::function<void()> onLoaded = {});

signals:
    void shotSaved(const QString& path);
    void stepRefused(const QString& screen);
    void tourFinished();

private:
    void sceneChanged();
    void arrive();
    void run(const Row& row);
    void apply(Effect effect, std::function<void()> onLoaded = {});
    void go(const Row& row);
    bool push(const QString& screen, int fadeMs);
    void refused(const QString& screen);
    void pushStartScreen();
    void finish();

    QPointer<QQuickWindow> m_window;
    const UiKind m_ui;
    QPointer<QObject> m_arrived; // the screen the walk acts on
    Timer m_settle;
    Timer m_wait;
    int m_refusalsInRow = 0;
    bool m_finished = false;
    bool m_saveFailureSaid = false;
};
