/*
 * Answers layout questions for the tablet quiz from constant tables, without keeping any state.
 * The static methods take all their inputs as arguments; gridRows() and labelHeight() wrap them
 * for QML, converting the lists and supplying the Settings values.
 */
#include "screens/TabletQuizGrid.h"

#include "Settings.h"

#include <QHash>
#include <array>

namespace {

struct Grids {
    QList<QList<int>> landscape;
    QList<QList<int>> portrait;
};

const QHash<QString, Grids>& gridTable()
{
    static const QHash<QString, Grids> table{
        {QStringLiteral("pictureQuiz_6p"), {{{1, 2, 3}, {5, 6, 7}}, {{8, 9}, {10, 11}, {12, 13}}}},
        {QStringLiteral("pictureQuiz_4p"), {{{1, 2}, {4, 5}}, {{8, 9}, {10, 11}}}},
        {QStringLiteral("pictureQuiz_3p"), {{{1, 2, 3}}, {{8, 9}, {10}}}},
    };
    return table;
}

// Cards 3 and 4 both answer for slot 2 and never show together.
constexpr std::array<int, 13> cardSlots{0, 1, 2, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};

} // namespace

TabletQuizGrid* TabletQuizGrid::instance()
{
    static TabletQuizGrid* grid = new TabletQuizGrid(nullptr);
    return grid;
}

TabletQuizGrid* TabletQuizGrid::create(QQmlEngine*, QJSEngine*)
{
    // Without explicit C++ ownership the QML engine could delete the object that instance() goes
    // on handing out.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QList<QList<int>> TabletQuizGrid::rows(const QString& state, bool landscape)
{
    const auto it = gridTable().constFind(state);
    if (it == gridTable().constEnd())
        return {};
    return landscape ? it->landscape : it->portrait;
}

int TabletQuizGrid::slotOf(int card)
{
    // Cards count from 1 and the array from 0: card 9 reads index 8 and gives slot 1.
    return card >= 1 && card <= int(cardSlots.size()) ? cardSlots[std::size_t(card - 1)] : -1;
}

double TabletQuizGrid::questionHeight(bool smallTablet, bool landscape, double scalingFactiorUI)
{
    if (!smallTablet)
        return 140 * scalingFactiorUI;
    // The factor applies to the portrait value alone: at a factor of 2 this gives 150 or 460.
    return landscape ? 150 : 230 * scalingFactiorUI;
}

QVariantList TabletQuizGrid::gridRows(const QString& state, bool landscape) const
{
    QVariantList out;
    for (const QList<int>& row : rows(state, landscape)) {
        QVariantList r;
        for (int card : row)
            r.append(card);
        // The QVariant wrapper keeps the row nested; appending the bare list would add its cards
        // one by one to out.
        out.append(QVariant(r));
    }
    return out;
}

double TabletQuizGrid::labelHeight(bool landscape) const
{
    return questionHeight(Settings::isSmallTablet(), landscape, Settings::scalingFactiorUI());
}
