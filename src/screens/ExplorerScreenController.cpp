/*
 * Runs the screen that lists the current items, shows one of them and plays its sound. init()
 * prepares an activation, and continueHandler() then publishes the list and brings the canvas in.
 * A tap passes through rowTapped() and select() to showItem(), which moves the slide, signals the
 * view and starts the audio. The phone and tablet classes add no behaviour of their own: they
 * differ only in the Routes they pass.
 */
#include "screens/ExplorerScreenController.h"

#include "Settings.h"
#include "screens/TrainingScreenText.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "ui/Navigator.h"

ExplorerScreenController::ExplorerScreenController(Routes routes, QObject* parent)
    : QObject(parent), m_routes(std::move(routes)), m_player(new PlayAudio(this))
{
    // shown() is worked out afresh at each read, so a change of script, language or list needs no
    // more than this signal.
    auto shownMayChange = [this] { emit shownChanged(); };
    connect(Settings::instance(), &Settings::targetScriptTypeChanged, this, shownMayChange);
    connect(Settings::instance(), &Settings::nativeISOChanged, this, shownMayChange);
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &ExplorerScreenController::titleChanged);
    connect(ContentLists::instance(), &ContentLists::itemListAChanged, this, shownMayChange);
}

int ExplorerScreenController::rowCount() const
{
    const ItemCollectionPtr list = ContentLoader::itemListA();
    return list ? list->length() : 0;
}

QVariantMap ExplorerScreenController::shown() const
{
    const ItemCollectionPtr list = ContentLoader::itemListA();
    return TrainingText::describe(list ? list->at(m_currentSlide) : nullptr);
}

int ExplorerScreenController::questionHeight() const
{
    return Settings::isQ10() ? 100 : 120;
}

QString ExplorerScreenController::title() const
{
    return Settings::localisedText(LocalisationTable::trainingRow, Settings::nativeISO());
}

QString ExplorerScreenController::list_labelFuncExpl(const QVariantMap& row) const
{
    return row.value(QStringLiteral("text_") + Settings::nativeISO()).toString();
}

void ExplorerScreenController::select(int index)
{
    // With 5 rows, 4 is kept and 5 becomes -1. On an empty list even 0 becomes -1.
    const int next = index >= 0 && index < rowCount() ? index : -1;
    if (next == m_selectedIndex)
        return;
    m_selectedIndex = next;
    emit selectedIndexChanged();
}

void ExplorerScreenController::init()
{
    quvera::contain([this] {
        if (!m_routes.prepareAtActivation)
            return;
        Settings::setLoudspeakerVisible(false);
        // If the list is still empty this leaves -1, and continueHandler() selects row 0 again
        // later.
        select(0);
    });
}

void ExplorerScreenController::continueHandler()
{
    quvera::contain([this] {
        select(0);
        ItemCollection* list = ContentLoader::itemListA().get();
        // itemsChanged goes out only for a different collection, so the view need not rebuild its
        // rows at each activation. m_items is a QPointer: it does not own the list and turns null
        // when the list is destroyed.
        if (m_items != list) {
            m_items = list;
            emit itemsChanged();
        }
        emit shownChanged();
        emit canvasIn();
    });
}

void ExplorerScreenController::rowTapped(int index)
{
    quvera::contain([&] {
        // A tap beside the rows, or on a list without rows, selects nothing.
        if (index < 0 || index >= rowCount())
            return;
        select(index);
        showItem(m_selectedIndex);
    });
}

void ExplorerScreenController::showItem(int index)
{
    // A second tap on the same row emits no currentSlideChanged but still fades in and plays the
    // sound again.
    if (m_currentSlide != index) {
        m_currentSlide = index;
        emit currentSlideChanged();
    }
    emit shownChanged();
    emit fadeIn();
    m_player->PlayAudioX(index, Settings::targetISO());
}

void ExplorerScreenController::gotoQuiz()
{
    quvera::contain([this] {
        const QString device = Settings::deviceType();
        const bool smallTiles = Settings::isIOS()
            && (m_routes.iosFlowOnAnyIOS || device == QLatin1String("iphone4") || device == QLatin1String("iphone3"));
        // The flow is chosen before the push so that it is already in place when the quiz screen
        // is created.
        Settings::activeSequenceArray = smallTiles ? ReferenceTables::PPQuizFlowIOS() : ReferenceTables::PPQuizFlow();
        Navigator::instance()->pushView(this, m_routes.quiz);
    });
}

void ExplorerScreenController::backMainMenu()
{
    quvera::contain([this] { Navigator::instance()->pushView(this, m_routes.backButtons); });
}

bool ExplorerScreenController::keyDown(int key)
{
    if (key == Qt::Key_Back) {
        backMainMenu();
        return true;
    }
    return key == Qt::Key_Search;
}

// The values fill Routes in the order its fields are declared; the phone gives two and keeps the
// defaults for the rest.
ExplorerPhoneLogic::ExplorerPhoneLogic(QObject* parent)
    : ExplorerScreenController({QStringLiteral("pickerQuizPhone"), QStringLiteral("quizSelectorPhone")}, parent)
{
}

QString ExplorerScreenController::backCaption() { return TrainingText::backCaption(); }
QString ExplorerScreenController::nextCaption() { return TrainingText::nextCaption(); }

// After the two screens come startDelay 200, prepareAtActivation false and iosFlowOnAnyIOS true.
// Reordering the fields of Routes would silently swap the two flags.
ExplorerTabletLogic::ExplorerTabletLogic(QObject* parent)
    : ExplorerScreenController({QStringLiteral("pickerQuizTablet"), QStringLiteral("startScreenTablet"), 200, false, true},
                               parent)
{
}

QString ExplorerScreenController::headerText()
{
    constexpr int vocabularyOverviewRow = 156;
    return Settings::localisedText(vocabularyOverviewRow, Settings::nativeISO());
}
