/*
 * Drives the screen that follows a quiz run: it shows the counts of right and wrong answers, lists
 * the mistakes, plays their sounds and leads on to a repeat or the start screen. The mistakes come
 * from the view data, or else from Settings, and reach the view through MistakesModel. The counts
 * are read live from Settings until holdResult() freezes them just before the screen is left.
 * init() does its work once per object, and QuizRun::countOnce() decides whether the run is added
 * to the statistics.
 */
#include "screens/EndOfQuizLogic.h"

#include "screens/LessonList.h"
#include "screens/PhoneNavigation.h"
#include "screens/QuizLauncher.h"
#include "Settings.h"
#include "models/PlayAudio.h"
#include "platform/Contain.h"
#include "ui/Navigator.h"

#include <cmath>

int MistakesModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() || !m_items ? 0 : int(m_items->size());
}

QHash<int, QByteArray> MistakesModel::roleNames() const
{
    return {{LabelRole, "label"}, {TargetRole, "target"}, {AudioRole, "audioUrl"}};
}

const ContentItem* MistakesModel::at(int row) const
{
    if (!m_items || row < 0 || row >= m_items->size())
        return nullptr;
    // The pointer leads into the list held by m_items, so it must not be kept across setItems().
    return &m_items->at(row);
}

QVariant MistakesModel::data(const QModelIndex& index, int role) const
{
    // at() checks the range, so an invalid index, whose row is -1, ends in an empty QVariant.
    const ContentItem* item = at(index.row());
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        // The translation the mistake was recorded with, also after a change
        // of native language.
        return item->text_native;
    case TargetRole:
        // The script type is read at each call, so the target text follows the present setting
        // while the label does not.
        return item->field(Settings::targetScriptType());
    case AudioRole:
        return item->audio_url;
    default:
        return {};
    }
}

void MistakesModel::setItems(ItemList items)
{
    // The list is swapped between the two reset calls so that views drop their old rows first.
    // countChanged comes last, when count already gives the new size.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    emit countChanged();
}

EndOfQuizLogic::EndOfQuizLogic(UiKind ui, QObject* parent)
    : QObject(parent), m_mistakes(new MistakesModel(this)), m_player(new PlayAudio(this)),
      m_fadeMs(Navigator::defaultFade), m_ui(ui)
{
    connect(Settings::instance(), &Settings::scalingFactiorUIChanged, this, &EndOfQuizLogic::rowFontSizeChanged);
    // Gives the screen a list even if no view data is ever set.
    m_mistakes->setItems(Settings::mistakesList);
    connect(Settings::instance(), &Settings::isIOSChanged, this, &EndOfQuizLogic::questionHeightChanged);
    // Both counters feed the one signal because the score depends on both. After holdResult() the
    // signal may still fire, but the getters then return the held figures.
    for (auto signal : {&Settings::numberCorrectAnswersChanged, &Settings::numberWrongAnswersChanged})
        connect(Settings::instance(), signal, this, &EndOfQuizLogic::resultChanged);
}

namespace {

// The code of the one "text_xx" translation field of a record map, if any.
QString recordedNativeCode(const QVariantMap& m)
{
    static const QString prefix = QStringLiteral("text_");
    // For example "text_de" gives "de", while "text_target_0" and "text_native" are passed over.
    // The map is sorted by key, so with several translations the first code in key order is taken.
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        const QString& key = it.key();
        if (!key.startsWith(prefix) || key.startsWith(QLatin1String("text_target_"))
            || key == QLatin1String("text_native"))
            continue;
        return key.mid(prefix.size());
    }
    return {};
}

} // namespace

ItemList EndOfQuizLogic::itemsFrom(const QVariant& data)
{
    if (data.canConvert<ItemList>()) {
        // A variant that holds a null list is not accepted here and ends as an empty result.
        if (ItemList items = data.value<ItemList>())
            return items;
    }
    if (data.metaType().id() == QMetaType::QVariantList) {
        QList<ContentItem> items;
        for (const QVariant& v : data.toList()) {
            const QVariantMap m = v.toMap();
            ContentItem item;
            item.id = m.value(QStringLiteral("id")).toString();
            item.lesson_id = m.value(QStringLiteral("lesson_id")).toString();
            item.cluster_id = m.value(QStringLiteral("cluster_id")).toString();
            item.text_target_0 = m.value(QStringLiteral("text_target_0")).toString();
            item.text_target_1 = m.value(QStringLiteral("text_target_1")).toString();
            // The language the record was asked in, not the one set now: a
            // record map carries its translation as "text_" + that code.
            item.nativeCode = m.value(QStringLiteral("nativeCode")).toString();
            if (item.nativeCode.isEmpty())
                item.nativeCode = recordedNativeCode(m);
            if (item.nativeCode.isEmpty())
                item.nativeCode = Settings::nativeISO();
            item.text_native = m.value(QStringLiteral("text_native")).toString();
            // A map with only "text_fr" set to "chat" gets the code "fr" from its key and then
            // "chat" as its label.
            if (item.text_native.isEmpty())
                item.text_native = m.value(QStringLiteral("text_") + item.nativeCode).toString();
            item.image_url = m.value(QStringLiteral("image_url")).toString();
            item.audio_url = m.value(QStringLiteral("audio_url")).toString();
            items << item;
        }
        // An empty list still gives a non-null pointer, so setViewData() shows no mistakes instead
        // of falling back to Settings.
        return std::make_shared<const QList<ContentItem>>(std::move(items));
    }
    return {};
}

void EndOfQuizLogic::setViewData(const QVariant& data)
{
    m_viewData = data;
    ItemList items = itemsFrom(data);
    m_mistakes->setItems(items ? items : Settings::mistakesList);
    emit viewDataChanged();
}

double EndOfQuizLogic::correctAnswers() const
{
    return m_held ? m_heldCorrect : Settings::numberCorrectAnswers();
}

double EndOfQuizLogic::wrongAnswers() const
{
    return m_held ? m_heldWrong : Settings::numberWrongAnswers();
}

void EndOfQuizLogic::holdResult()
{
    if (m_held)
        return;
    // Both getters read the live counters only while m_held is false, so the flag is set last. A
    // later call returns early and keeps the first figures.
    m_heldCorrect = correctAnswers();
    m_heldWrong = wrongAnswers();
    m_held = true;
}

double EndOfQuizLogic::score() const
{
    return Settings::scoreOf(correctAnswers(), wrongAnswers());
}

double EndOfQuizLogic::questionHeight() const
{
    if (Settings::isQ10())
        return 100;
    return Settings::isIOS() && !Settings::isBB() ? 200 : 140;
}

int EndOfQuizLogic::rowFontSize() const
{
    const double size = 34 * Settings::scalingFactiorUI();
    // The range is tested before the cast, since converting NaN or an oversized double to int is
    // undefined. A factor of 1.25 gives 42.5 and so 42; a factor of 0 falls back to 34.
    return std::isfinite(size) && size >= 1 && size < 1000 ? int(size) : 34;
}

void EndOfQuizLogic::init()
{
    if (m_initDone)
        return;
    // Set before the work, so a second call cannot count the run again even if the first one
    // failed midway.
    m_initDone = true;
    quvera::contain([this] {
        if (QuizRun::countOnce()) {
            // Set before resultChanged is emitted, because that signal also announces the counted
            // property.
            m_counted = true;
            Settings::updateStatistics(LessonListModel::now());
            LessonListModel::statisticsUpdated();
            emit resultChanged();
        }
    });
    Settings::setLoudspeakerVisible(false);
    Settings::setTextVisible(true);
    // The tablet keeps what the run's last step left until a mistake is tapped.
    if (m_ui == UiKind::Phone)
        Settings::playAudio = true;
}

void EndOfQuizLogic::playAudio(int row)
{
    const ContentItem* item = m_mistakes->at(row);
    if (!item)
        return;
    const QString file = item->audio_url;
    quvera::contain([this, file] {
        // Set before the sound is asked for, since init() on the tablet leaves the flag as it
        // found it.
        Settings::playAudio = true;
        m_player->PlayAudioExample(file);
    });
}

QString EndOfQuizLogic::list_labelFunc2(int row) const
{
    const ContentItem* item = m_mistakes->at(row);
    return item ? item->text_native : QString();
}

void EndOfQuizLogic::go(const QString& screen, int fadeMs)
{
    emit navigationRequested(screen, fadeMs);
    PhoneNavigation::push(this, screen, fadeMs);
}

void EndOfQuizLogic::repeatQuiz()
{
    // The figures must be frozen before prepareFor(), which may reset the counters while this
    // screen is still fading out.
    holdResult();
    quvera::contain([this] {
        // A repeat the navigator refuses (the screen still coming in) keeps
        // the finished run's counters and mistakes.
        bool taken = false;
        const QString screen = QuizLauncher::prepareFor(this, QStringLiteral("PQuiz"), m_ui, &taken);
        // A taken repeat also changes the fade that a later backMainMenu() uses; a refused one
        // leaves it alone.
        if (taken)
            m_fadeMs = Navigator::launchFade;
        go(screen, Navigator::launchFade);
    });
}

void EndOfQuizLogic::backMainMenu()
{
    holdResult();
    go(m_ui == UiKind::Tablet ? QStringLiteral("startScreenTablet") : QStringLiteral("quizSelectorPhone"), m_fadeMs);
}

bool EndOfQuizLogic::keyDown(int key)
{
    if (key == Qt::Key_Back) {
        backMainMenu();
        return true;
    }
    // The search key is reported as handled though nothing is done with it; other keys are left to
    // the caller.
    return key == Qt::Key_Search;
}
