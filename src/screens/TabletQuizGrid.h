#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// The tablet quiz screen's answer grids: which of its thirteen picture cards
// stand in which row in each view state and orientation (cards 1 to 7 form
// the landscape grid, rows of three; cards 8 to 13 the portrait grid, rows of
// two), which answer slot each card passes on, and the question labels'
// height. Pure tables; the invokables read Settings for QML.
class TabletQuizGrid : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TabletQuizGrid* instance();
    static TabletQuizGrid* create(QQmlEngine*, QJSEngine*);

    // The rows of cards of `state` in one grid, top to bottom, each left to
    // right; none for a state without pictures.
    static QList<QList<int>> rows(const QString& state, bool landscape);
    // The answer slot a card (1 to 13) passes to the engine; -1 for no card.
    static int slotOf(int card);
    // The question labels' height: on a small tablet 150 in landscape (not
    // scaled) and 230 scaled in portrait, else the labels' own 140 scaled.
    static double questionHeight(bool smallTablet, bool landscape, double scalingFactiorUI);

    Q_INVOKABLE QVariantList gridRows(const QString& state, bool landscape) const;
    Q_INVOKABLE int cardSlot(int card) const { return slotOf(card); }
    Q_INVOKABLE double labelHeight(bool landscape) const;

private:
    explicit TabletQuizGrid(QObject* parent) : QObject(parent) {}
};
