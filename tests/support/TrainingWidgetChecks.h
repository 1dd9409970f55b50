#pragma once

#include <QJSValue>

#include "SceneRig.h"
#include "Settings.h"
#include "screens/SlideshowScreenController.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QtTest>

// The quiz screens' picture card and big labels as the training screens of
// both interfaces place them, read from the live items. The fixture course's
// item 1: target "t0-1", phonetic "t1-1", translation "en-1", picture "tha-1.jpg".
namespace TrainingWidgetChecks {

// Item 1's picture, larger than any card.
inline bool writeLargePicture()
{
    const QString picture = QDir(Runtime::directories().applicationDir).filePath(QStringLiteral("assets/pics/jpgd01pro/tha-1.jpg"));
    QDir().mkpath(QFileInfo(picture).path());
    QImage jpeg(900, 800, QImage::Format_RGB32);
    jpeg.fill(Qt::darkCyan);
    return jpeg.save(picture, "JPG");
}

// The quiz card showing item 1, 4:3 and no larger than maxWidth by maxHeight.
inline void quizCard(QQuickItem* card, double maxWidth, double maxHeight)
{
    QVERIFY(SceneRig::shown(card));
    QCOMPARE(card->property("styleName").toString(), QStringLiteral("quizImageContainer"));
    QCOMPARE(card->property("itemFileName").toString(), QStringLiteral("tha-1.jpg"));
    QVERIFY2(card->width() > 100 && card->width() <= maxWidth + 0.5 && card->height() <= maxHeight + 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
    QVERIFY(qAbs(card->height() - card->width() * 3 / 4) < 1);
}

// The tablet's card: as high as the row that holds it, with no cap of its own,
// so that it is larger than the phone's greatest card.
inline void tabletCard(QQuickItem* card, double phoneCap)
{
    QVERIFY(SceneRig::shown(card));
    QCOMPARE(card->property("styleName").toString(), QStringLiteral("quizImageContainer"));
    QCOMPARE(card->property("itemFileName").toString(), QStringLiteral("tha-1.jpg"));
    QVERIFY(card->parentItem());
    QCOMPARE(card->height(), card->parentItem()->height());
    QVERIFY2(card->height() > phoneCap && card->width() > phoneCap,
             qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
}

// A big label showing item 1: its text line set at px in family (and, with
// drawnAtSize, drawn at px too). With a
// phoneticPx, the target label's own script switch then shows the phonetic
// script at that size in its family.
inline void bigLabel(SceneRig& s, QQuickItem* widget, int px, const QString& family, int phoneticPx, bool drawnAtSize = false)
{
    QVERIFY(SceneRig::shown(widget));
    QCOMPARE(widget->property("styleName").toString(), QStringLiteral("bigLabels"));
    SceneRig::DrawnText line = SceneRig::drawnText(SceneRig::findIn(widget, QStringLiteral("labelX")));
    QCOMPARE(line.text, phoneticPx ? QStringLiteral("t0-1") : QStringLiteral("en-1"));
    QCOMPARE(line.pixelSize, px);
    QCOMPARE(line.family, family);
    // A short text is drawn at that size, never shrunk to fit the label's height.
    if (drawnAtSize)
        QCOMPARE(SceneRig::findIn(widget, QStringLiteral("labelX"))->property("fontInfo").value<QJSValue>().property("pixelSize").toInt(), px);
    if (!phoneticPx)
        return;
    QVERIFY(s.tap(SceneRig::findIn(widget, QStringLiteral("scriptSwitch"))));
    QCOMPARE(Settings::targetScriptType(), QStringLiteral("text_target_1"));
    line = SceneRig::drawnText(SceneRig::findIn(widget, QStringLiteral("labelX")));
    QCOMPARE(line.text, QStringLiteral("t1-1"));
    QCOMPARE(line.pixelSize, phoneticPx);
    QCOMPARE(line.family, QStringLiteral("engFont"));
    Settings::setTargetScriptType(QStringLiteral("text_target_0"));
}

// A double tap on the slideshow's pause control on `slide` (of six, playing):
// the play control takes its place, and the second tap must not play (nor, on
// the last slide, open the explorer). Then a later tap on Play plays.
inline void doubleTapOnPause(SceneRig& s, const QString& screen, const QString& explorer, const QString& pauseName,
                             const QString& playName, int slide, bool platformDoubleClick)
{
    QVERIFY(s.go(screen));
    auto* logic = s.logic<SlideshowScreenController>();
    QVERIFY(logic);
    s.rt.scheduler.advance(10);
    for (int k = 0; k < slide; ++k) {
        s.rt.sound.finishCurrent();
        s.rt.scheduler.advance(2000);
    }
    s.settle();
    QCOMPARE(logic->slideshowX()->currentSlide(), slide);
    QQuickItem* pause = s.find(pauseName);
    QVERIFY(SceneRig::shown(pause));
    const QPoint at = s.centre(pause);
    if (platformDoubleClick) {
        QTest::mouseDClick(s.window, Qt::LeftButton, {}, at);
    } else {
        // Two taps as a touch screen sends them.
        QTest::mouseClick(s.window, Qt::LeftButton, {}, at);
        s.rt.scheduler.advance(150);
        QTest::mouseClick(s.window, Qt::LeftButton, {}, at);
    }
    s.settle();
    s.rt.scheduler.advance(1000);
    s.settle();
    QCOMPARE(s.screen(), screen);
    QCOMPARE(logic->slideshowX()->currentSlide(), slide);
    QVERIFY(logic->paused());
    QVERIFY(SceneRig::shown(s.find(playName)));
    QCOMPARE(s.rt.sound.playingCount(), 0);
    s.rt.scheduler.advance(500);
    QVERIFY(s.tap(playName));
    QCOMPARE(s.screen(), slide == 5 ? explorer : screen);
}

} // namespace TrainingWidgetChecks
