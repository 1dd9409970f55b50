/*
 * Opens the app's screens in English and in Arabic, measures where the items stand, and checks
 * that the second layout mirrors the first. A Scene starts the app in one language and cleans up
 * after itself; measure turns the open screen into a Look of plain numbers and names, so the
 * English results outlive their Scene and can be compared with the Arabic ones. Settings and the
 * loaded course are shared by the whole process, so one Scene has to be gone before the next is
 * built. Further tests switch the language on a live screen, open a callout and a menu in Arabic,
 * and save screenshots. They all need the packed demo course and are skipped without it.
 */
#include "ui/Artwork.h"
#include "settings/ReferenceTables.h"
#include "SceneRig.h"
#include "Settings.h"
#include "TestSupport.h"
#include "models/ContentItem.h"
#include "models/ContentLoader.h"
#include "ui/Navigator.h"
#include "ui/Screenshot.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Every screen of both interfaces with a right-to-left native language against
// the same screen in English: the action bar, rows, check boxes, list
// highlights and menus mirrored, arrows turned, and target-language text in
// its own direction.

namespace {

// Sets up a running app for one device kind, native language and orientation, and undoes the
// shared settings when it goes out of scope.
struct Scene : SceneRig {
    // The screen resolution and the course with its native language are in place before the scene
    // is loaded; the window gets its final size last.
    Scene(bool tablet, const QString& nativeIso, bool landscape = false)
    {
        if (tablet) {
            standInTablet();
        } else {
            rt.platform.resX = 480;
            rt.platform.resY = 800;
        }
        loadDemoCourse(nativeIso);
        Settings::setCurrentLesson(1);
        begin(0.05, false);
        loadScene();
        // Set after loading, so that the measurements don't depend on the value the flag had until
        // then.
        Settings::setIsSmallTablet(false);
        // Sizes are written in landscape and transposed for portrait: the phone's 800 by 480
        // becomes 480 by 800, matching the resolution set above.
        const QSize size = tablet ? QSize(1280, 800) : QSize(800, 480);
        (void)resize(landscape ? size : size.transposed(), 50, false);
    }
    // The engine goes first, so that no live QML item reacts while the course list is cleared and
    // the language set back. English is restored because the setting would otherwise carry over
    // into the next test.
    ~Scene()
    {
        engine.reset();
        ContentLoader::setLanguagesListA(nullptr);
        Settings::setNativeISO(QStringLiteral("en"));
    }
    QQuickItem* stage() const { return findIn(window->contentItem(), QStringLiteral("stage")); }

    // Opens the screen as a learner reaches it, with what it shows filled in.
    bool open(const QString& screen)
    {
        // A quiz screen needs a running quiz, so it is reached by launching one instead of by
        // plain navigation. The prefix matches both the phone and the tablet name.
        if (screen.startsWith(QLatin1String("pickerQuiz"))) {
            if (!launchQuiz(ReferenceTables::guidedQuizFlowNormal(), 3000, screen))
                return false;
            rt.scheduler.advance(3000);
            return settle();
        }
        QVariant data;
        // The end screen lists mistakes, so it is handed up to three items of the course as wrong
        // answers. With two items loaded it gets two, and with no item list it gets an empty list.
        if (screen.startsWith(QLatin1String("endOfQuiz"))) {
            QList<ContentItem> wrong;
            ItemCollectionPtr items = ContentLoader::itemListA();
            for (int i = 0; items && i < qMin(3, items->rowCount()); ++i)
                wrong << *items->at(i);
            // The items were copied into a list of their own, so the screen's data doesn't depend
            // on the model they came from.
            data = QVariant::fromValue(ItemList(std::make_shared<const QList<ContentItem>>(wrong)));
        }
        if (!go(screen, data))
            return false;
        rt.scheduler.advance(600);
        // The result is ignored here, because the settle at the end decides whether opening
        // succeeded.
        settle();
        // The start screens get another 5000 on the rig's scheduler before they are measured.
        if (screen.startsWith(QLatin1String("startScreen")))
            rt.scheduler.advance(5000);
        return settle();
    }
};

// An item's horizontal extent on the stage.
struct Span {
    // Stage coordinates, with left not greater than right whichever way the item is mirrored.
    double left = 0;
    double right = 0;
    double mid() const { return (left + right) / 2; }
};

// Maps both ends of the item and sorts them, because a flipping transform would put the mapped
// origin on the right.
Span spanOf(const QQuickItem* item, const QQuickItem* stage)
{
    const QPointF a = item->mapToItem(stage, QPointF(0, 0));
    const QPointF b = item->mapToItem(stage, QPointF(item->width(), 0));
    return {qMin(a.x(), b.x()), qMax(a.x(), b.x())};
}

// Where a text item draws its text: its alignment decides, not its box.
Span drawnSpan(const QQuickItem* text, const QQuickItem* stage)
{
    // Works out the painted part of the box. In a box from 20 to 220 with a content width of 80,
    // right-aligned text gives 140..220, centred text 80..160 and left-aligned text 20..100.
    Span box = spanOf(text, stage);
    // An item without these properties yields 0, so its box stays as it is.
    box.left += text->property("leftPadding").toDouble();
    box.right -= text->property("rightPadding").toDouble();
    // Text that overflows or is elided may report more than its box holds, so the width is capped
    // at the item's own.
    const double w = qMin(text->property("contentWidth").toDouble(), text->width());
    // The effective alignment already includes layout mirroring. The plain horizontalAlignment
    // would still say left on a mirrored screen.
    const int align = text->property("effectiveHorizontalAlignment").toInt();
    if (align & Qt::AlignRight)
        return {box.right - w, box.right};
    if (align & Qt::AlignHCenter)
        return {box.mid() - w / 2, box.mid() + w / 2};
    return {box.left, box.left + w};
}

// Picks by child order, not by position on screen. Children of zero width are passed over, as they
// take up no place in the bar, and a null area gives null.
QQuickItem* firstShownChild(QQuickItem* area)
{
    if (!area)
        return nullptr;
    for (QQuickItem* c : area->childItems())
        if (c->isVisible() && c->width() > 0)
            return c;
    return nullptr;
}

// The interface icons under root (the visible ones, or all), by the name of their file.
QStringList iconsUnder(QQuickItem* root, bool shownOnly = true)
{
    QStringList names;
    // A std::function, because the lambda has to call itself by name to walk down the tree.
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        // Returning here leaves out the whole subtree of a hidden item, not just the item itself.
        if (shownOnly && !item->isVisible())
            return;
        // Items without a source property give an empty text and drop out at the next check.
        const QString src = item->property("source").toUrl().toString();
        // The last hyphenated part of the file name is cut off: a name like "back-24" counts as
        // "back". A name without a hyphen would come out empty.
        if (src.contains(QLatin1String("/artwork/icons/")))
            names << QFileInfo(src).baseName().section(QLatin1Char('-'), 0, -2);
        for (QQuickItem* c : item->childItems())
            walk(c);
    };
    walk(root);
    // Sorted, so that two screens compare equal whatever order their items are in. Repeated icons
    // stay repeated, so their number counts too.
    names.sort();
    return names;
}

// A visible item by its name, or by names from the outer to the inner ("orientB/choiceValue").
QQuickItem* findPath(QQuickItem* root, const QString& path)
{
    // Each name is searched inside the item found for the one before. That tells apart inner items
    // with the same name, such as the "choiceValue" in "orientB" and the one in "delayB". The
    // first miss gives null.
    QQuickItem* item = root;
    for (const QString& name : path.split(QLatin1Char('/')))
        if (!item || !(item = SceneRig::findVisible(item, name)))
            return nullptr;
    return item;
}

// What one screen shows, measured the same way in either language.
struct Look {
    // Holds values and no item pointers, because the Scene that was measured is destroyed before
    // the comparison.
    double stageWidth = 0;
    bool bar = false;
    bool hasNavigation = false;
    bool hasActions = false;
    // title is the drawn text and titleBox the room it has, so the gaps on both sides can be
    // compared.
    Span navigation, actions, title, titleBox;
    QHash<QString, Span> startTexts;  // drawn text
    QHash<QString, Span> startItems;  // the item in its parent
    // The frame that the start edge is measured against. For a startTexts name it is the text
    // item's own box, for a startItems name the box of the item's parent.
    QHash<QString, Span> parents;
    QHash<QString, std::pair<Span, Span>> checks; // indicator, text
    QHash<QString, Span> placed;      // columns placed on the stage
    QStringList icons;
    QHash<QString, QString> texts;
};

// Collects whatever the open screen shows. An item that isn't found leaves no entry, and the test
// reports its name when it looks the entry up.
Look measure(Scene& s, const QStringList& startTexts, const QStringList& startItems, const QStringList& checks,
             const QStringList& placed)
{
    Look l;
    QQuickItem* stage = s.stage();
    QQuickItem* live = s.live();
    l.stageWidth = stage->width();
    QQuickItem* bar = SceneRig::findIn(live, QStringLiteral("actionBar"));
    QQuickItem* nav = firstShownChild(SceneRig::findIn(live, QStringLiteral("navigationArea")));
    QQuickItem* act = firstShownChild(SceneRig::findIn(live, QStringLiteral("actionArea")));
    // Quiz screens name their title differently, so the second name is tried if the first isn't
    // there.
    QQuickItem* title = SceneRig::findVisible(live, QStringLiteral("titleLabel"));
    if (!title)
        title = SceneRig::findVisible(live, QStringLiteral("quizTitle"));
    // A bar counts when it is visible and has something in at least one of its areas; an empty bar
    // leaves nothing to compare.
    if (bar && bar->isVisible() && (nav || act)) {
        l.bar = true;
        l.hasNavigation = nav != nullptr;
        l.hasActions = act != nullptr;
        if (nav)
            l.navigation = spanOf(nav, stage);
        if (act)
            l.actions = spanOf(act, stage);
        if (title && title->isVisible()) {
            l.title = drawnSpan(title, stage);
            l.titleBox = spanOf(title, stage);
            // The padding comes off the box just as drawnSpan takes it off, or the gaps beside the
            // title would include it.
            l.titleBox.left += title->property("leftPadding").toDouble();
            l.titleBox.right -= title->property("rightPadding").toDouble();
        }
    }
    for (const QString& name : startTexts)
        if (QQuickItem* t = findPath(live, name)) {
            l.startTexts.insert(name, drawnSpan(t, stage));
            l.parents.insert(name, spanOf(t, stage));
            l.texts.insert(name, t->property("text").toString());
        }
    for (const QString& name : startItems)
        if (QQuickItem* i = SceneRig::findVisible(live, name)) {
            l.startItems.insert(name, spanOf(i, stage));
            l.parents.insert(name, spanOf(i->parentItem(), stage));
        }
    // The indicator and the label are read from the control's own properties. An item lacking
    // either gets no entry and fails the later check by name.
    for (const QString& name : checks)
        if (QQuickItem* c = SceneRig::findVisible(live, name)) {
            auto* indicator = c->property("indicator").value<QQuickItem*>();
            auto* label = c->property("contentItem").value<QQuickItem*>();
            if (indicator && label)
                l.checks.insert(name, {spanOf(indicator, stage), drawnSpan(label, stage)});
        }
    for (const QString& name : placed)
        if (QQuickItem* i = SceneRig::findVisible(live, name))
            l.placed.insert(name, spanOf(i, stage));
    // Visible icons only, so controls hidden on this screen don't affect the comparison.
    l.icons = iconsUnder(live);
    return l;
}

// Works out which icon names the mirrored screen should show. It works on its own copy of the list
// and sorts again, because renaming can change the order and iconsUnder returns sorted names.
QStringList turned(QStringList names)
{
    for (QString& n : names)
        n = Artwork::turned(n);
    names.sort();
    return names;
}

} // namespace

class TestRtlScene : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void mirroredScreens_data();
    void mirroredScreens();
    void languageChangeMirrorsTheLiveScreen();
    void calloutOpensMirrored_data();
    void calloutOpensMirrored();
    void actionMenuOpensMirrored_data();
    void actionMenuOpensMirrored();
    void screenshots();
};

// QTest runs this before each test and each data row. Without the course file there is nothing to
// show, so the test is skipped, not failed.
void TestRtlScene::init()
{
    const QString course = QDir(buildDir()).filePath(QStringLiteral("course/assets/content/qv_content.qva"));
    if (!QFile::exists(course))
        QSKIP("the packed demo course is missing from the build tree");
}

// Each row names a screen, the device setting and what to look for on it. The bar and the icons
// are checked on every row, so a row with four empty lists still tests something.
void TestRtlScene::mirroredScreens_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<QString>("screen");
    // Texts that start at the reading side: left in English, right in Arabic.
    QTest::addColumn<QStringList>("startTexts");
    // Items that stand at their parent's reading edge.
    QTest::addColumn<QStringList>("startItems");
    // Check boxes and radio buttons: the indicator before its text.
    QTest::addColumn<QStringList>("checks");
    // Columns placed by hand: their places mirrored on the stage.
    QTest::addColumn<QStringList>("placed");

    // Lists shared by the phone and tablet rows, which use the same item names on both interfaces.
    const QStringList lessonRow{QStringLiteral("lessonLabel")};
    const QStringList selected{QStringLiteral("selectionBar")};
    const QStringList quizTitle{QStringLiteral("quizTitle"), QStringLiteral("questionCounter")};
    const QStringList mistakes{QStringLiteral("mistakeLabel"), QStringLiteral("mistakeTarget")};
    QTest::addRow("phone start screen") << false << false << false << "startScreen" << lessonRow << selected << QStringList() << QStringList();
    QTest::addRow("phone main menu") << false << false << false << "quizSelectorPhone" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone quiz") << false << false << false << "pickerQuizPhone"
                                << quizTitle << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone end of quiz") << false << false << false << "endOfQuizPhone" << mistakes << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone slideshow") << false << false << false << "slideshowPhone" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone explorer") << false << false << false << "explorerPhone" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone grammar") << false << false << false << "grammarPhone" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone settings") << false << false << false << "settingsPhone" << QStringList() << QStringList()
                                    << QStringList{QStringLiteral("phonetics"), QStringLiteral("normalSpeed")} << QStringList();
    QTest::addRow("phone about") << false << false << false << "aboutPhone" << QStringList{QStringLiteral("screenTitle"), QStringLiteral("linkCaption")}
                                 << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet start screen") << true << false << false << "startScreenTablet" << lessonRow << selected << QStringList() << QStringList();
    QTest::addRow("tablet quiz") << true << false << false << "pickerQuizTablet" << quizTitle << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet end of quiz") << true << false << false << "endOfQuizTablet" << mistakes << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet slideshow") << true << false << false << "slideshowTablet" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet explorer") << true << false << false << "explorerTablet" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet grammar") << true << false << false << "grammarTablet" << QStringList() << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet settings") << true << false << false << "settingsTablet" << QStringList() << QStringList()
                                     << QStringList{QStringLiteral("phonetics"), QStringLiteral("normalSpeed"),
                                                    QStringLiteral("quizStyle0")} << QStringList();
    // The landscape rows are the ones that fill the last list: there the columns stand side by
    // side and can change places.
    QTest::addRow("phone start screen, landscape")
        << false << true << false << "startScreen" << lessonRow << selected << QStringList()
        << QStringList{QStringLiteral("lessonListCard"), QStringLiteral("languageIcon")};
    QTest::addRow("phone quiz, landscape") << false << true << false << "pickerQuizPhone" << quizTitle << QStringList()
                                           << QStringList()
                                           << QStringList{QStringLiteral("questionArea"), QStringLiteral("answersArea")};
    QTest::addRow("tablet end of quiz, landscape")
        << true << true << false << "endOfQuizTablet" << mistakes << QStringList() << QStringList()
        << QStringList{QStringLiteral("resultPanel"), QStringLiteral("mistakesPanel")};
    QTest::addRow("tablet explorer, landscape") << true << true << false << "explorerTablet" << QStringList() << QStringList()
                                                << QStringList() << QStringList{QStringLiteral("showcase")};
    // Both settings hold an item called "choiceValue", so the path form says which one is meant.
    QTest::addRow("tablet settings, landscape") << true << true << false << "settingsTablet"
                                                << QStringList{QStringLiteral("orientB/choiceValue"),
                                                               QStringLiteral("delayB/choiceValue")}
                                                << QStringList()
                                                << QStringList{QStringLiteral("phonetics")}
                                                << QStringList{QStringLiteral("leftG"), QStringLiteral("rightG")};
    QTest::addRow("tablet about, landscape") << true << true << false << "aboutUsTablet" << QStringList() << QStringList()
                                             << QStringList()
                                             << QStringList{QStringLiteral("leftG"), QStringLiteral("rightG")};
    // Repeats a few screens with the iOS setting on, to check that mirroring holds for that look
    // as well.
    QTest::addRow("phone end of quiz, iOS look") << false << false << true << "endOfQuizPhone" << mistakes
                                                 << QStringList() << QStringList() << QStringList();
    QTest::addRow("phone main menu, iOS look") << false << false << true << "quizSelectorPhone" << QStringList()
                                               << QStringList() << QStringList() << QStringList();
    QTest::addRow("tablet quiz, iOS look") << true << false << true << "pickerQuizTablet" << quizTitle << QStringList()
                                           << QStringList() << QStringList();
    QTest::addRow("tablet about") << true << false << false << "aboutUsTablet"
                                  << QStringList{QStringLiteral("editionName"), QStringLiteral("linkCaption")} << QStringList()
                                  << QStringList() << QStringList();
}

// Measures the screen in both languages first and compares afterwards. The English half of each
// check shows that the item really starts on the left, so the Arabic half proves a move.
void TestRtlScene::mirroredScreens()
{
    QFETCH(bool, tablet);
    QFETCH(bool, landscape);
    QFETCH(bool, ios);
    QFETCH(QString, screen);
    QFETCH(QStringList, startTexts);
    QFETCH(QStringList, startItems);
    QFETCH(QStringList, checks);
    QFETCH(QStringList, placed);

    Look en, ar;
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Local to the loop body, so the English Scene is torn down before the Arabic one is
        // built.
        Scene s(tablet, code, landscape);
        Settings::setIsIOS(ios);
        QVERIFY(s.window);
        QVERIFY(s.open(screen));
        QCOMPARE(s.screen(), screen);
        // The selection bar may appear late, so this keeps trying while events are processed.
        // Measuring too early would miss it and fail the row by name.
        if (screen.startsWith(QLatin1String("startScreen")))
            QTRY_VERIFY(SceneRig::findVisible(s.live(), QStringLiteral("selectionBar")));
        (code == QLatin1String("en") ? en : ar) = measure(s, startTexts, startItems, checks, placed);
        // The look is a process-wide setting that the Scene's destructor doesn't reset, so it is
        // turned off here.
        Settings::setIsIOS(false);
    }

    // The action bar: navigation and actions change sides, the title starts beside the navigation.
    QVERIFY2(en.bar && ar.bar, "the screen shows its action bar");
    const double half = en.stageWidth / 2;
    // Asked of the English screen, which sets the expectation. If the Arabic one had no
    // navigation, its empty span would have its middle at 0 and fail the check.
    if (en.hasNavigation) {
        QVERIFY(en.navigation.mid() < half);
        QVERIFY2(ar.navigation.mid() > half, "the navigation at the right");
    }
    if (en.hasActions) {
        QVERIFY(en.actions.mid() > half);
        QVERIFY2(ar.actions.mid() < half, "the actions at the left");
    }
    // A title that fills its place (cut or shrunk) has no side to check.
    const auto fills = [](const Look& l) { return l.title.right - l.title.left > 0.95 * (l.titleBox.right - l.titleBox.left); };
    // The title has to be nearer the navigation side than the other. In a box 60..400 a text at
    // 60..200 has gaps of 0 and 200 and passes in English. Equal gaps pass too, so a centred title
    // is accepted.
    if (ar.title.right > ar.title.left && !fills(en) && !fills(ar)) {
        QVERIFY2(en.title.left - en.titleBox.left <= en.titleBox.right - en.title.right,
                 qPrintable(QStringLiteral("title %1..%2 in %3..%4").arg(en.title.left).arg(en.title.right)
                                .arg(en.titleBox.left).arg(en.titleBox.right)));
        QVERIFY2(ar.titleBox.right - ar.title.right <= ar.title.left - ar.titleBox.left,
                 "the title starts at the right, beside the navigation");
    }

    // Arrows and chevrons point the other way; every other icon stays.
    QCOMPARE(ar.icons, turned(en.icons));

    for (const QString& name : startTexts) {
        // Checked before the values are read, so a missing item fails under its own name instead
        // of as a wrong position.
        QVERIFY2(en.startTexts.contains(name) && ar.startTexts.contains(name), qPrintable(name));
        // Less than one unit of difference is allowed, because layout and text widths can fall on
        // fractions.
        QVERIFY2(en.startTexts[name].left - en.parents[name].left < 1, qPrintable(name + " starts at the left"));
        QVERIFY2(ar.parents[name].right - ar.startTexts[name].right < 1, qPrintable(name + " starts at the right"));
        // A target-language text keeps its own direction inside the mirrored row.
        if (name == QLatin1String("mistakeTarget"))
            QVERIFY2(!ar.texts[name].isRightToLeft(), "the Thai word reads from left to right");
    }
    for (const QString& name : startItems) {
        QVERIFY2(en.startItems.contains(name) && ar.startItems.contains(name), qPrintable(name));
        // The distance is absolute here, so an item sticking out beyond its parent's edge fails as
        // well.
        QVERIFY2(qAbs(en.startItems[name].left - en.parents[name].left) < 1, qPrintable(name + " at the left edge"));
        QVERIFY2(qAbs(ar.startItems[name].right - ar.parents[name].right) < 1, qPrintable(name + " at the right edge"));
    }
    for (const QString& name : checks) {
        QVERIFY2(en.checks.contains(name) && ar.checks.contains(name), qPrintable(name));
        // first is the indicator and second the drawn text. One unit of overlap is allowed for
        // rounding.
        QVERIFY2(en.checks[name].first.right <= en.checks[name].second.left + 1, qPrintable(name + ": box, then text"));
        QVERIFY2(ar.checks[name].first.left >= ar.checks[name].second.right - 1,
                 qPrintable(name + ": text, then box at the right"));
    }
    for (const QString& name : placed) {
        QVERIFY2(en.placed.contains(name) && ar.placed.contains(name), qPrintable(name));
        // A mirrored middle lies as far from the right edge as the English one from the left: on a
        // stage 800 wide, 200 becomes 600. Comparing middles checks the place and leaves the
        // column's width out.
        QVERIFY2(qAbs(ar.placed[name].mid() - (ar.stageWidth - en.placed[name].mid())) < 1,
                 qPrintable(QStringLiteral("%1 stands at the mirrored place: %2 in English, %3 in Arabic of %4")
                                .arg(name).arg(en.placed[name].mid()).arg(ar.placed[name].mid()).arg(ar.stageWidth)));
    }
}

// A change of native language on the settings screen turns the screen it is made on,
// and the quiz screen kept beneath it, at once.
void TestRtlScene::languageChangeMirrorsTheLiveScreen()
{
    Scene s(false, QStringLiteral("en"));
    QVERIFY(s.open(QStringLiteral("pickerQuizPhone")));
    // Kept because the settings screen opened next covers the quiz screen, whose icons are read
    // again after the language change.
    QQuickItem* quiz = s.live();
    QVERIFY(s.go(QStringLiteral("settingsPhone")));
    QQuickItem* home = SceneRig::findVisible(s.live(), QStringLiteral("homeButton"));
    QVERIFY(home);
    const QStringList before = iconsUnder(home);
    // The covered quiz screen is hidden: all of its icons count.
    const QStringList quizBefore = iconsUnder(quiz, false);
    // These two checks make sure that there are direction icons to turn. Without them the
    // comparisons below could pass on lists that never change.
    QVERIFY(quizBefore.contains(QStringLiteral("forward")));
    QVERIFY(before.contains(QStringLiteral("back")));
    QVERIFY(spanOf(home, s.stage()).mid() < s.stage()->width() / 2);

    // Changes the language while the scene is running; nothing is reopened or reloaded before the
    // checks that follow.
    Settings::setNativeISO(QStringLiteral("ar"));
    s.settle();
    QCOMPARE(iconsUnder(home), turned(before));
    // The bar lays itself out again on a later frame, which a loaded machine may draw late.
    QTRY_VERIFY2(spanOf(home, s.stage()).mid() > s.stage()->width() / 2, "the home button moves to the right");
    // Compares hidden icons with hidden icons, as the screen is still covered.
    QCOMPARE(iconsUnder(quiz, false), turned(quizBefore));

    // Switching back has to restore the first set of icons, so the turn works in both directions.
    Settings::setNativeISO(QStringLiteral("en"));
    s.settle();
    QCOMPARE(iconsUnder(home), before);
}

void TestRtlScene::calloutOpensMirrored_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addRow("phone") << false;
    QTest::addRow("tablet") << true;
}

// A value callout opens flush with its button at the reading side; its rows read from the right,
// the tick of the current value at their end.
void TestRtlScene::calloutOpensMirrored()
{
    QFETCH(bool, tablet);
    Scene s(tablet, QStringLiteral("ar"));
    QVERIFY(s.open(tablet ? QStringLiteral("settingsTablet") : QStringLiteral("settingsPhone")));
    QQuickItem* button = SceneRig::findVisible(s.live(), QStringLiteral("delayB"));
    QVERIFY(button);
    QVERIFY(s.tap(button));
    // Two kinds of time pass here: the scheduler is moved on by hand, while qWait lets real time
    // run for the event loop and animations.
    s.rt.scheduler.advance(500);
    QTest::qWait(300);
    // The search starts at the window's root item, so it finds the callout wherever in the window
    // it is attached.
    QQuickItem* root = s.window->contentItem();
    QQuickItem* list = nullptr;
    // The assignment inside the macro repeats the search on each try, and list keeps the item
    // found last. The extra parentheses mark the assignment as intended.
    QTRY_VERIFY((list = SceneRig::findVisible(root, QStringLiteral("scriptList3"))) != nullptr);
    // Measures the list's parent, which surrounds the list, and allows a difference of up to 40
    // units between the two left edges.
    QVERIFY2(qAbs(spanOf(list->parentItem(), root).left - spanOf(button, root).left) < 40,
             "the callout lies flush with the button's left edge");
    QQuickItem* tick = SceneRig::findVisible(list, QStringLiteral("calloutTick"));
    QVERIFY2(tick, "the current value is ticked");
    // Looked up beside the tick, because the other rows have a caption of the same name.
    QQuickItem* caption = SceneRig::findVisible(tick->parentItem(), QStringLiteral("calloutCaption"));
    QVERIFY(caption);
    const Span text = drawnSpan(caption, root);
    // Uses the drawn text and not the caption's box, which may be wider than its words.
    QVERIFY2(spanOf(tick, root).right <= text.left, "the tick at the end of the row, left of its caption");
    QVERIFY2(spanOf(caption, root).right - text.right < 1, "the caption starts at the right");
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QTest::qWait(300); // the callout's fade
    QVERIFY(Screenshot::savePng(Screenshot::grab(s.window),
                                QStringLiteral("%1/rtl-android-ar-%2-callout.png").arg(shots, tablet ? "tablet" : "phone")));
}

void TestRtlScene::actionMenuOpensMirrored_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addRow("start screen") << "startScreen";
    QTest::addRow("main menu") << "quizSelectorPhone";
}

// The action menu opens from the bar's start corner towards the screen, its rows mirrored.
void TestRtlScene::actionMenuOpensMirrored()
{
    QFETCH(QString, screen);
    Scene s(false, QStringLiteral("ar"));
    QVERIFY(s.open(screen));
    // The button is tapped by name, so this also checks that it can be reached in its mirrored
    // place.
    QVERIFY(s.tap(QStringLiteral("actionBarButton")));
    s.rt.scheduler.advance(500);
    QTest::qWait(300);
    QQuickItem* list = nullptr;
    QTRY_VERIFY((list = SceneRig::findVisible(s.window->contentItem(), QStringLiteral("actMenu"))) != nullptr);
    QQuickItem* root = s.window->contentItem();
    const Span menu = spanOf(list, root);
    const Span button = spanOf(SceneRig::findVisible(s.live(), QStringLiteral("actionBarButton")), root);
    QVERIFY2(button.mid() < s.window->width() / 2.0, "the menu button stands at the left");
    // The menu's left edge has to lie inside the window and left of the button's right edge, so
    // the two share a strip and the menu doesn't open off screen.
    QVERIFY2(menu.left >= 0 && menu.left < button.right, "the menu opens from the left edge");
    QQuickItem* row = SceneRig::findVisible(list, QStringLiteral("actionMenuRow_settings"));
    QVERIFY(row);
    QQuickItem* caption = SceneRig::findVisible(row, QStringLiteral("actionMenuCaption"));
    QVERIFY(caption);
    // The icon before the caption, at the right.
    QQuickItem* icon = caption->parentItem()->childItems().first();
    // Relies on the icon being the first child in the row. A larger left value means that it
    // stands to the right of the caption.
    QVERIFY(spanOf(icon, root).left > spanOf(caption, root).left);
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    // Creates missing parent folders as well, and does nothing if the folder is already there.
    QDir().mkpath(shots);
    QVERIFY(Screenshot::savePng(Screenshot::grab(s.window), QStringLiteral("%1/rtl-android-ar-%2-menu.png").arg(shots, screen)));
}

// Every Arabic screen of both interfaces in both orientations, for a person to look through.
void TestRtlScene::screenshots()
{
    // Together the two lists lead to 85 images: 9 phone and 8 tablet screens, each taken in Arabic
    // with two looks and two orientations and once in English.
    const QStringList phone{"startScreen",  "quizSelectorPhone", "pickerQuizPhone", "endOfQuizPhone", "slideshowPhone",
                            "explorerPhone", "grammarPhone",     "settingsPhone",   "aboutPhone"};
    const QStringList tablet{"startScreenTablet", "pickerQuizTablet", "endOfQuizTablet", "slideshowTablet",
                             "explorerTablet",    "grammarTablet",    "settingsTablet",  "aboutUsTablet"};
    const QString shots = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(shots);
    for (const bool isTablet : {false, true}) {
        const QSize landscape = isTablet ? QSize(1280, 800) : QSize(800, 480);
        // The name serves twice: its ending picks the language and its beginning the look, and the
        // whole of it goes into the file name.
        for (const QString& look : {QStringLiteral("android-ar"), QStringLiteral("ios-ar"), QStringLiteral("android-en")}) {
            const bool english = look.endsWith(QLatin1String("en"));
            // One Scene serves both orientations of a look. It is resized between them, and every
            // screen is opened anew at each size.
            Scene s(isTablet, english ? QStringLiteral("en") : QStringLiteral("ar"));
            Settings::setIsIOS(look.startsWith(QLatin1String("ios")));
            for (const QSize size : {landscape.transposed(), landscape}) {
                // English once, in portrait, to see it unchanged.
                if (english && size == landscape)
                    continue;
                (void)s.resize(size, 50, false);
                for (const QString& screen : isTablet ? tablet : phone) {
                    QVERIFY2(s.open(screen), qPrintable(screen));
                    // Gives running transitions real time to finish, so the picture isn't taken
                    // halfway through one.
                    QTest::qWait(350);
                    const QImage image = Screenshot::grab(s.window);
                    QVERIFY(!image.isNull());
                    // A file is called, for example, rtl-ios-ar-settingsPhone-portrait.png. All
                    // four parts are needed, or one picture would overwrite another.
                    QVERIFY(Screenshot::savePng(image, QStringLiteral("%1/rtl-%2-%3-%4.png")
                                                           .arg(shots, look, screen,
                                                                size.width() > size.height() ? QStringLiteral("landscape")
                                                                                             : QStringLiteral("portrait"))));
                }
            }
            // Switched off before the next look, which builds its Scene with the setting as it
            // finds it.
            Settings::setIsIOS(false);
        }
    }
}

// Creates the application object that the windows and the event loop in these tests need.
QTEST_MAIN(TestRtlScene)
#include "tst_rtl_scene.moc"
