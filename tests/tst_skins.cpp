/*
 * Builds small QML scenes in a real window and checks the skins three ways: by property values, by
 * simulated mouse input and by reading the rendered pixels. Scenes come from Scene::load, which
 * returns only once the window is exposed, so grabs and clicks can follow it directly; a few tests
 * skip scenes and ask Artwork itself. A message handler gathers QML warnings into a shared list
 * that init() empties and cleanup() checks, so a test whose own body passed can still fail
 * afterwards. A function ending in _data supplies rows, and its test runs once per row with the
 * columns read by QFETCH.
 */
#include "ui/Artwork.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QGuiApplication>
#include <QtTest>
#include <memory>

namespace {

// Every QML warning while a scene is made or used fails the test that made it.
QStringList g_qmlWarnings;
// The handler that was in place before collectWarnings. It is kept so that messages still reach
// the test log and QTest::ignoreMessage, which works inside Qt Test's own handler, keeps its
// effect.
QtMessageHandler g_previousHandler = nullptr;

// Installed by initTestCase for the whole run. It only records; the failing is left to cleanup(),
// because a handler has no way to end the running test.
void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message counts as QML's when its category starts with qt.qml or when its text names a qrc:
    // address or a .qml file, which catches warnings logged under other categories. The category
    // pointer may be null, and QByteArray then gets an empty string.
    const bool fromQml = QByteArray(context.category ? context.category : "").startsWith("qt.qml")
        || message.contains(QLatin1String("qrc:")) || message.contains(QLatin1String(".qml"));
    // QtMsgType isn't ordered by severity (QtInfoMsg has the highest value), so the two harmless
    // types are named instead of compared with a threshold.
    if (type != QtDebugMsg && type != QtInfoMsg && fromQml)
        g_qmlWarnings.append(message);
    // Passed on whether recorded or not; a dropped message would be missing from the log and from
    // ignoreMessage's bookkeeping.
    g_previousHandler(type, context, message);
}

// A window holding one scene made from QML text, on a stage of the given size.
struct Scene {
    // The order of these three members matters. They are destroyed in reverse, so the root item
    // goes first, while the window that shows it and the engine that runs its bindings still
    // exist.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // The address is made up and nothing is read from it. It gives relative references a base, and
    // it puts both qrc: and .qml into warnings about the scene, so that collectWarnings recognises
    // them.
    bool load(const QByteArray& body, QSize stage = {480, 800})
    {
        return load(body, QUrl(QStringLiteral("qrc:/test/scene.qml")), stage);
    }
    // Loads a QML file that brings its own imports. The file's real location becomes the base
    // address, so relative names in it resolve beside it. Returns false if the file can't be
    // opened.
    bool loadFile(const QString& path, QSize stage)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && load(file.readAll(), QUrl::fromLocalFile(path), stage, false);
    }
    // Does the work for the other two loaders. False means that no item could be made or that the
    // window wasn't exposed within Qt Test's time limit; callers wrap it in QVERIFY, since item()
    // and grab() have nothing useful to give after a failure.
    bool load(const QByteArray& body, const QUrl& url, QSize stage, bool addImports = true)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        const QByteArray imports = "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\nimport Quvera\n";
        component.setData(addImports ? imports + body : body, url);
        // Null both when the QML has errors and when its root isn't an Item. The unique_ptr owns
        // the root, as the visual parent set below doesn't take ownership.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root) {
            // The error text carries the scene's address, so this warning is recorded by
            // collectWarnings as well as shown in the log.
            qWarning("%s", qPrintable(component.errorString()));
            return false;
        }
        // White is what the pixel tests count on: overWhite() works out how a translucent colour
        // looks on this background.
        window.setColor(Qt::white);
        window.resize(stage);
        // An item made from C++ isn't sized by the window, so the root gets the stage size by
        // hand; anchors and centring inside the scene depend on it.
        root->setSize(stage);
        // Without a visual parent in the window the root would exist but never be drawn or receive
        // mouse events.
        root->setParentItem(window.contentItem());
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Finds an item by objectName, or gives null. findChild looks only at descendants, so the root
    // is compared first; the "Theme" row of loadsWithoutWarnings names the root itself.
    QQuickItem* item(const char* name) const
    {
        if (root && root->objectName() == QLatin1String(name))
            return root.get();
        return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

    // At a device pixel ratio of 2, a 480 x 800 window grabs as 960 x 1600 and is scaled back to
    // 480 x 800, so a test can use item coordinates as pixel coordinates.
    QImage grab()
    {
        QImage image = window.grabWindow();
        // The stage is laid out in interface pixels; read pixels at that scale.
        return image.size() == window.size() ? image : image.scaled(window.size());
    }

    // Gives the item's middle in scene coordinates, rounded to whole pixels. The scene fills the
    // window from its top left corner, so QTest's mouse functions can take the point as it is.
    QPoint centreOf(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
};

// Compares channel by channel and ignores alpha. With a tolerance of 3, a red of 119 matches 122
// but not 123; one channel outside the limit is enough to fail.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The opaque colour that results from drawing c at the given alpha on white. For 0x3B8CB6 at 0.4,
// red is 59 * 0.4 + 255 * 0.6 = 176.6, rounded to 177, and the whole colour is (177, 209, 226).
QColor overWhite(QColor c, double alpha)
{
    const auto mix = [alpha](int v) { return qRound(v * alpha + 255 * (1 - alpha)); };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Collects the item and everything below it, parents before children. It follows childItems(), the
// visual tree, where findChild follows QObject ownership; the two can differ.
QList<QQuickItem*> allItems(QQuickItem* item)
{
    QList<QQuickItem*> out{item};
    for (QQuickItem* child : item->childItems())
        out += allItems(child);
    return out;
}

// Both buttons add to the same counter on the root, so a test can tell from one number whether a
// tap got through. They sit 100 pixels apart so that a click on the centre of one can't land on
// the other.
const QByteArray kTabletButtons = R"(
    Item {
        property int clicks: 0
        IOSActionButtonsTablet { objectName: "text"; _label: "Repeat"; x: 20; y: 20; onClicked: parent.clicks++ }
        IOSActionButtonsTabletIcon { objectName: "back"; x: 20; y: 120; onClicked: parent.clicks++ }
    })";

} // namespace

// Qt Test runs the private slots in the order declared here. initTestCase runs once before them,
// while init and cleanup surround each data row, so rows don't share a runtime or recorded
// warnings.
class TestSkins : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();

    void disabledSkinFadesLabelToo();
    void pressedStopsVanishAndReturn();
    void cornerRadius_data();
    void cornerRadius();
    void chromeTintLeavesLabel();
    void minimumSize();
    void labelTextFloors_data();
    void labelTextFloors();

    void actionBarFill_data();
    void actionBarFill();
    void calloutMadeOnceUnderItsButton();

    void backgroundPlacement_data();
    void backgroundPlacement();
    void backgroundDensity_data();
    void backgroundDensity();
    void panelAndHeader();

    void disabledButtonIgnoresTaps_data();
    void disabledButtonIgnoresTaps();
    void hiddenButtonLeavesNoGap_data();
    void hiddenButtonLeavesNoGap();
    void backButtonSymbol();

    void iconFiles_data();
    void iconFiles();
    void iconLookup();
    void densityClass_data();
    void densityClass();

    void gallery_data();
    void gallery();

private:
    // Lives from init() to cleanup(). Tests that need another screen density write to platform.dpi
    // in it, and since it is made anew each time, such a change doesn't reach the next row.
    std::unique_ptr<TestRuntime> m_rt;
};

void TestSkins::initTestCase()
{
    // Qt Test has put in its own handler by the time this slot runs, so that is the one saved here
    // and called by collectWarnings.
    g_previousHandler = qInstallMessageHandler(collectWarnings);
}

// Puts the shared settings back to fixed values, as they are static and would otherwise carry over
// from an earlier test. The warnings are cleared last, so that messages from the setup itself
// aren't charged to the test.
void TestSkins::init()
{
    m_rt = std::make_unique<TestRuntime>();
    Settings::setIsIOS(false);
    Settings::setScalingFactiorUI(1);
    g_qmlWarnings.clear();
}

// Runs after the test function has returned, when its local Scene is already gone, so warnings
// from taking the scene down are counted too. QVERIFY2 returns from the function on failure, which
// is why the list is copied and cleared and the runtime released before it.
void TestSkins::cleanup()
{
    const QStringList warnings = g_qmlWarnings;
    g_qmlWarnings.clear();
    m_rt.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}

// Each row pairs a QML body with an objectName that must be found in the scene. A body may also
// define shown(), which the test calls after loading; the callout row uses it to open its callout.
void TestSkins::loadsWithoutWarnings_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("name");
    QTest::addRow("Theme") << QByteArray("Item { objectName: \"t\"; property color c: Theme.appBlue; "
                                         "property int d: Theme.fadeDefault }")
                           << "t";
    QTest::addRow("CustomActionBarSkin") << QByteArray("Item { CustomActionBarSkin { width: 480 } }")
                                         << "CustomActionBarSkin";
    QTest::addRow("CalloutButtonSkin, callout open")
        << QByteArray("Item { ToolButton { id: b; background: CalloutButtonSkin {} }"
                      " function shown() { b.background.callout.open() } }")
        << "CalloutButtonSkin";
    QTest::addRow("BoxyCalloutSkin") << QByteArray("Item { BoxyCalloutSkin { width: 200; height: 100 } }")
                                     << "BoxyCalloutSkin";
    QTest::addRow("IOSButtonSkin") << QByteArray("Item { Button { id: b; text: \"OK\"; background: "
                                                 "IOSButtonSkin { host: b } } }")
                                   << "iOSButtonSkin";
    QTest::addRow("BackgroundPhone") << QByteArray("Item { BackgroundPhone {} }") << "backgroundPhone";
    QTest::addRow("AppMainMenuLogo") << QByteArray("Item { AppMainMenuLogo {} }") << "appMainMenuLogo";
    QTest::addRow("BackgroundTablet") << QByteArray("Item { BackgroundTablet {} }") << "backgroundTablet";
    QTest::addRow("PanelBackgroundTablet")
        << QByteArray("Item { PanelBackgroundTablet { Text { text: \"a\" } } }") << "panelBackgroundTablet";
    QTest::addRow("HeaderTablet") << QByteArray("Item { HeaderTablet { panelHeaderText: \"Settings\" } }")
                                  << "headerTablet";
    QTest::addRow("IOSActionButtonsTablet") << QByteArray("Item { IOSActionButtonsTablet { _label: \"Go\" } }")
                                            << "iOSActionButtonsTablet";
    QTest::addRow("IOSActionButtonsTabletIcon") << QByteArray("Item { IOSActionButtonsTabletIcon {} }")
                                                << "iOSActionButtonsTabletIcon";
}

void TestSkins::loadsWithoutWarnings()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, name);
    Scene scene;
    QVERIFY(scene.load(qml));
    QVERIFY(scene.item(name.toLatin1().constData()));
    // indexOfMethod needs the full signature with its brackets and gives -1 for scenes that don't
    // define the function; invokeMethod takes the bare name.
    if (scene.root->metaObject()->indexOfMethod("shown()") >= 0)
        QMetaObject::invokeMethod(scene.root.get(), "shown");
    // Rendering runs the bindings the first frame needs.
    QVERIFY(!scene.grab().isNull());
}

// Opacity multiplies down the visual tree. The label keeps its own 1.0 and is drawn at 0.5 because
// the skin around it has 0.5; a label that faded itself as well would end up at 0.25.
void TestSkins::disabledSkinFadesLabelToo()
{
    Scene scene;
    QVERIFY(scene.load(kTabletButtons));
    QQuickItem* button = scene.item("text");
    auto* skin = button->property("background").value<QQuickItem*>();
    auto* label = skin->findChild<QQuickItem*>(QStringLiteral("labelDisplay"));
    QVERIFY(label);
    QCOMPARE(skin->state(), QStringLiteral("up"));
    button->setEnabled(false);
    QCOMPARE(skin->state(), QStringLiteral("disabled"));
    QCOMPARE(skin->opacity(), 0.5);
    // findChild proves only QObject ownership. The fade reaches the label only if it is also
    // inside the skin visually, which this line checks.
    QVERIFY(skin->isAncestorOf(label));
    QCOMPARE(label->opacity(), 1.0);
    button->setEnabled(true);
    QCOMPARE(skin->opacity(), 1.0);
}

// Follows one press and release through the skin's states. The down state turns the two gradient
// stops transparent and exchanges one highlight stroke for two others, and the release has to undo
// both.
void TestSkins::pressedStopsVanishAndReturn()
{
    Scene scene;
    QVERIFY(scene.load(kTabletButtons));
    QQuickItem* button = scene.item("text");
    auto* skin = button->property("background").value<QQuickItem*>();
    const QQmlListReference stops(skin, "downStops");
    QCOMPARE(stops.count(), 2);
    // The laid-out colours are kept for the comparison after the release. They must be visible to
    // begin with, or the check for transparency during the press would prove nothing.
    QList<QColor> layout;
    for (int k = 0; k < 2; ++k)
        layout << stops.at(k)->property("color").value<QColor>();
    QVERIFY(layout[0].alpha() > 0 && layout[1].alpha() > 0);

    // Looks the stroke up anew on each call, since strokes come and go with the state and a stored
    // pointer could outlive its item.
    const auto stroke = [skin](const char* name) { return skin->findChild<QQuickItem*>(QLatin1String(name)); };
    QVERIFY(stroke("highlightStroke"));
    QVERIFY(!stroke("hldownstroke1"));

    QTest::mousePress(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QCOMPARE(skin->state(), QStringLiteral("down"));
    // QColor compares all its channels, so this asks for transparent white; Qt::transparent, which
    // is transparent black, would not be equal.
    for (int k = 0; k < 2; ++k)
        QCOMPARE(stops.at(k)->property("color").value<QColor>(), QColor(255, 255, 255, 0));
    QVERIFY(stroke("hldownstroke1") && stroke("hldownstroke2"));
    QVERIFY(!stroke("highlightStroke"));

    QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QVERIFY(skin->state() != QLatin1String("down"));
    for (int k = 0; k < 2; ++k)
        QCOMPARE(stops.at(k)->property("color").value<QColor>(), layout[k]);
    // The stroke may come back only after the event loop has turned, so this polls instead of
    // checking once.
    QTRY_VERIFY(stroke("highlightStroke"));
}

void TestSkins::cornerRadius_data()
{
    QTest::addColumn<double>("style");
    QTest::addColumn<double>("expectedBase");
    QTest::addColumn<double>("expectedStroke");
    // The layers are laid out at radius 8; the skin starts keeping 2.
    QTest::addRow("style 2 leaves the base layers as laid out") << 2.0 << 8.0 << 2.0;
    QTest::addRow("a new style reaches every layer") << 12.0 << 12.0 << 12.0;
    // Zero has to count as a real radius and not as "no style given".
    QTest::addRow("square") << 0.0 << 0.0 << 0.0;
}

// Takes one button through four steps: the first layout, a press, a resize with the style
// unchanged, and a new style. The base layers follow only when the style differs from the radius
// the skin keeps, while the strokes show the kept radius throughout.
void TestSkins::cornerRadius()
{
    QFETCH(double, style);
    QFETCH(double, expectedBase);
    QFETCH(double, expectedStroke);
    Scene scene;
    // The style is written into the QML as a number, so it is there when the skin is first laid
    // out. The button declares cornerRadius itself, and the skin reads it through its host.
    QVERIFY(scene.load(QByteArray("Item { Button { objectName: \"b\"; id: b; property real cornerRadius: ")
                       + QByteArray::number(style) + "; text: \"Next\"; contentItem: Item {}"
                       " background: IOSButtonSkin { host: b } } }"));
    QQuickItem* button = scene.item("b");
    auto* skin = button->property("background").value<QQuickItem*>();
    // A missing layer gives -1, which matches none of the expected radii, so the comparison fails
    // instead of dereferencing null.
    const auto radius = [skin](const char* name) {
        QQuickItem* layer = skin->findChild<QQuickItem*>(QLatin1String(name));
        return layer ? layer->property("radius").toDouble() : -1.0;
    };
    const char* base[] = {"shadow", "fill", "lowlight", "highlight", "border"};
    for (const char* name : base)
        QCOMPARE(radius(name), expectedBase);
    QCOMPARE(radius("highlightStroke"), expectedStroke);

    // Strokes made by a later state get the kept radius too.
    QTest::mousePress(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QCOMPARE(radius("hldownstroke1"), expectedStroke);
    QCOMPARE(radius("hldownstroke2"), expectedStroke);
    QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));

    // An unchanged style never sets the base layers again, whatever a pass finds.
    skin->findChild<QQuickItem*>(QStringLiteral("fill"))->setProperty("radius", 3);
    // The resize gives the skin a reason to lay itself out again. If that pass wrote to the base
    // layers, the 3 planted in "fill" would be lost.
    button->setWidth(button->width() + 10);
    QCOMPARE(radius("fill"), 3.0);
    QCOMPARE(radius("highlightStroke"), expectedStroke);

    // A changed style reaches the base layers at once.
    button->setProperty("cornerRadius", 5);
    for (const char* name : base)
        QCOMPARE(radius(name), 5.0);
    QCOMPARE(radius("highlightStroke"), 5.0);
}

// Tints the skin through chromeColor and compares the colours before and after: the border has to
// change, while the label, listed in colorizeExclusions, has to stay as it was.
void TestSkins::chromeTintLeavesLabel()
{
    Scene scene;
    QVERIFY(scene.load(kTabletButtons));
    auto* skin = scene.item("text")->property("background").value<QQuickItem*>();
    QCOMPARE(skin->property("colorizeExclusions").toStringList(), QStringList{QStringLiteral("labelDisplay")});
    auto* border = skin->findChild<QQuickItem*>(QStringLiteral("border"));
    auto* label = skin->findChild<QQuickItem*>(QStringLiteral("labelDisplay"));
    // border is a grouped property of the rectangle, reached from C++ as an object with its own
    // color. The lambda reads it afresh, so it can serve both before and after the tint.
    const auto borderColour = [border] { return border->property("border").value<QObject*>()->property("color").value<QColor>(); };
    const QColor labelBefore = label->property("color").value<QColor>();
    const QColor borderBefore = borderColour();
    skin->setProperty("chromeColor", QColor(0xC0392B));
    QVERIFY(borderColour() != borderBefore);
    QCOMPARE(label->property("color").value<QColor>(), labelBefore);
}

// A text too long for its label even when wrapped is drawn smaller, down to
// the label's floor and no further; a short text keeps its size step.
void TestSkins::labelTextFloors_data()
{
    // The floor is the smallest pixel size the label may draw at. The target and native labels
    // keep their text under different property names, hence the second column.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("textProperty");
    QTest::addColumn<int>("floor");
    QTest::addRow("phone big target") << "TargetLabelBigPhone" << "labelText" << 14;
    QTest::addRow("phone big native") << "NativeLabelBigPhone" << "labelNativeText" << 14;
    QTest::addRow("phone answer target") << "TargetLabelSmallPhone" << "labelText" << 12;
    QTest::addRow("phone answer native") << "NativeLabelSmallPhone" << "labelNativeText" << 12;
    QTest::addRow("tablet big target") << "TargetLabelBigTablet" << "labelText" << 16;
    QTest::addRow("tablet big native") << "NativeLabelBigTablet" << "labelNativeText" << 16;
    QTest::addRow("tablet answer target") << "TargetLabelSmallTablet" << "labelText" << 14;
    QTest::addRow("tablet answer native") << "NativeLabelSmallTablet" << "labelNativeText" << 14;
}

// Sets a short text first and a very long one after it, on the same label. The short one must be
// drawn at the size asked for, the long one exactly at the floor.
void TestSkins::labelTextFloors()
{
    QFETCH(QString, widget);
    QFETCH(QString, textProperty);
    QFETCH(int, floor);
    Scene scene;
    // font.pixelSize is the size asked for and fontInfo.pixelSize the size really used after
    // fitting. The root exposes both as plain integers, so that C++ can read them without going
    // through the font types.
    const QByteArray body = QStringLiteral(R"(
        Item {
            readonly property int drawn: label.labelX.fontInfo.pixelSize
            readonly property int asked: label.labelX.font.pixelSize
            %1 { id: label; objectName: "label"; width: 600; height: 200; ySizeHeight: 200 }
        })").arg(widget).toUtf8();
    // The small labels have no ySizeHeight.
    QVERIFY(scene.load(widget.contains(QLatin1String("Small")) ? QByteArray(body).replace("; ySizeHeight: 200", "") : body));
    QQuickItem* label = scene.item("label");
    QVERIFY(label);
    label->setProperty(qPrintable(textProperty), QStringLiteral("short"));
    QTRY_COMPARE(scene.root->property("drawn").toInt(), scene.root->property("asked").toInt());
    // Makes sure there is room to shrink; if the asked size were already the floor, the last check
    // would pass without any shrinking.
    QVERIFY(scene.root->property("asked").toInt() > floor);
    // About 1900 characters, meant to overfill the 600 x 200 label even at the floor size, so that
    // the floor and not the fit decides the result.
    label->setProperty(qPrintable(textProperty), QStringLiteral("a long answer text ").repeated(100).trimmed());
    QTRY_COMPARE(scene.root->property("drawn").toInt(), floor);
}

// With no padding and an empty content item, a Button takes its implicit size from its background
// alone, so the 21 x 21 measured here is the skin's own minimum.
void TestSkins::minimumSize()
{
    Scene scene;
    QVERIFY(scene.load("Item { Button { objectName: \"b\"; id: b; padding: 0; contentItem: Item {}"
                       " background: IOSButtonSkin { host: b } } }"));
    QQuickItem* button = scene.item("b");
    QCOMPARE(button->width(), 21.0);
    QCOMPARE(button->height(), 21.0);
}

void TestSkins::actionBarFill_data()
{
    QTest::addColumn<int>("height");
    QTest::addRow("phone bar") << 84;
    QTest::addRow("low bar") << 30;
}

// For a height of 84, rows 1 to 79 must be white, and row 0 and rows 80 to 83 must not be. For 30,
// the white ends at row 25 and rows 26 to 29 stay uncovered.
void TestSkins::actionBarFill()
{
    QFETCH(int, height);
    Scene scene;
    QVERIFY(scene.load("Item { CustomActionBarSkin { width: 480; height: " + QByteArray::number(height) + " } }"));
    QQuickItem* bar = scene.item("CustomActionBarSkin");

    // Pixels can't tell one white rectangle from several stacked ones, so the items are counted
    // too. The class is checked by name, which needs no private Qt header.
    int whiteRectangles = 0;
    for (QQuickItem* item : allItems(bar))
        if (item->inherits("QQuickRectangle") && item->property("color").value<QColor>() == QColor(Qt::white))
            ++whiteRectangles;
    QCOMPARE(whiteRectangles, 1);

    // The white rectangle runs from row 1 over height - 5 rows.
    const QImage image = scene.grab();
    // Both edges and the middle of the 480 wide bar. The window behind is white as well, so a row
    // that isn't white proves that the skin itself draws there.
    for (int x : {0, 240, 479}) {
        QVERIFY2(image.pixelColor(x, 0) != QColor(Qt::white), "top row covered");
        for (int y = 1; y <= height - 5; ++y)
            QVERIFY2(image.pixelColor(x, y) == QColor(Qt::white), qPrintable(QStringLiteral("row %1 not white").arg(y)));
        for (int y = height - 4; y < height; ++y)
            QVERIFY2(image.pixelColor(x, y) != QColor(Qt::white), qPrintable(QStringLiteral("row %1 covered").arg(y)));
    }
}

// Opens the callout, closes it and opens it again, to show that it and its shadow are made once
// and then used again. Component.onCompleted adds to made for each callout created.
void TestSkins::calloutMadeOnceUnderItsButton()
{
    Scene scene;
    QVERIFY(scene.load(R"(
        Item {
            property int made: 0
            ToolButton {
                objectName: "menuButton"
                x: 100; y: 0; width: 84; height: 84
                background: CalloutButtonSkin {
                    dropDown: Component {
                        CalloutButtonSkinInnerClass0 {
                            Component.onCompleted: made++
                            contentItem: Rectangle { implicitWidth: 200; implicitHeight: 120 }
                        }
                    }
                }
                onClicked: background.callout.open()
            }
        })"));
    QQuickItem* button = scene.item("menuButton");
    auto* skin = button->property("background").value<QQuickItem*>();
    QObject* callout = skin->property("callout").value<QObject*>();
    QVERIFY(callout);
    QCOMPARE(scene.root->property("made").toInt(), 1);
    // The drop shadow (and the effects it loads) waits for the first showing.
    auto* sheet = callout->property("background").value<QQuickItem*>();
    QVERIFY(sheet);
    // Null until the shadow has been made. It is looked up by name each time, because the test
    // needs both its absence before the first opening and its identity after the second.
    const auto shadow = [sheet] { return sheet->findChild<QQuickItem*>(QStringLiteral("calloutShadow")); };
    QVERIFY(!shadow());

    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    // A popup counts as opened only when its enter transition is over, so the position read next
    // is the final one.
    QTRY_VERIFY(callout->property("opened").toBool());
    const QPointF top = sheet->mapToScene(QPointF(0, 0));
    // The left edge lines up with the button's x of 100, and the top lies 5 pixels below the
    // button's lower edge at 84.
    QCOMPARE(top, QPointF(100, 84 + 5));
    QQuickItem* firstShadow = shadow();
    QVERIFY(firstShadow && firstShadow->isVisible());
    QCOMPARE(firstShadow->size(), sheet->size());
    QMetaObject::invokeMethod(callout, "close");
    // Waits on visible and not on opened, which turns false as soon as closing begins. The next
    // click must come when the callout is fully gone.
    QTRY_VERIFY(!callout->property("visible").toBool());
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QTRY_VERIFY(callout->property("opened").toBool());
    QCOMPARE(skin->property("callout").value<QObject*>(), callout);
    QCOMPARE(scene.root->property("made").toInt(), 1);
    QCOMPARE(shadow(), firstShadow);
}

void TestSkins::backgroundPlacement_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QSize>("stage");
    // The distance in pixels that the background keeps from the bottom of the stage.
    QTest::addColumn<int>("above");
    QTest::addRow("phone") << QByteArray("BackgroundPhone") << QSize(480, 800) << 0;
    QTest::addRow("tablet") << QByteArray("BackgroundTablet") << QSize(1280, 800) << 20;
}

// Checks the place first by geometry, then by pixels. On the tablet stage the box has to end at x
// 1280 and y 780, on the phone stage at 480 and 800.
void TestSkins::backgroundPlacement()
{
    QFETCH(QByteArray, type);
    QFETCH(QSize, stage);
    QFETCH(int, above);
    Scene scene;
    // A coloured screen, so that the white of the container shows.
    QVERIFY(scene.load("Rectangle { color: \"#3B8CB6\"; " + type + " { objectName: \"bg\" } }", stage));
    QQuickItem* bg = scene.item("bg");
    const QRectF box = bg->mapRectToScene(QRectF(0, 0, bg->width(), bg->height()));
    QCOMPARE(box.right(), double(stage.width()));
    QCOMPARE(box.bottom(), double(stage.height() - above));
    auto* picture = bg->findChild<QQuickItem*>(QStringLiteral("backgroundPicture"));
    QCOMPARE(picture->opacity(), 0.4);
    QCOMPARE(bg->property("border").value<QObject*>()->property("width").toInt(), 0);

    const QImage image = scene.grab();
    const QColor screen(0x3B8CB6);
    // The picture's clear top left corner is white; no border line around it.
    QVERIFY(near(image.pixelColor(box.left() + 3, box.top() + 3), Qt::white));
    QVERIFY(near(image.pixelColor(box.left(), box.top()), Qt::white));
    QVERIFY(near(image.pixelColor(box.left() - 1, box.top() + 3), screen));
    // Its darkest hill shows faded to 40 % over white in the corner.
    QVERIFY(near(image.pixelColor(box.right() - 2, box.bottom() - 2), overWhite(QColor(0x3B8CB6), 0.4), 10));
    // Only the tablet row leaves a strip below the background. The sample at (1278, 790) lies
    // halfway down it and must still show the coloured screen.
    if (above > 0)
        QVERIFY(near(image.pixelColor(stage.width() - 2, stage.height() - above / 2), screen));
}

void TestSkins::backgroundDensity_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("file");
    QTest::addRow("160 class") << 160.0 << "background160.png";
    QTest::addRow("low 120 dpi") << 120.0 << "background160.png";
    QTest::addRow("240 class") << 240.0 << "background.png";
    QTest::addRow("320 class") << 320.0 << "background.png";
}

// The density is set before the scenes are made, so the backgrounds see it from the start. Loading
// may end later, so the status is polled; reaching Ready shows that the chosen name leads to a
// real image.
void TestSkins::backgroundDensity()
{
    QFETCH(double, dpi);
    QFETCH(QString, file);
    m_rt->platform.dpi = dpi;
    for (const char* type : {"BackgroundPhone", "BackgroundTablet"}) {
        Scene scene;
        QVERIFY(scene.load(QByteArray("Item { ") + type + " { objectName: \"bg\" } }"));
        auto* picture = scene.item("bg")->findChild<QQuickItem*>(QStringLiteral("backgroundPicture"));
        const QUrl source = picture->property("source").toUrl();
        QCOMPARE(source.fileName(), file);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
    }
}

void TestSkins::panelAndHeader()
{
    Scene scene;
    QVERIFY(scene.load(R"(
        Item {
            HeaderTablet { objectName: "header"; y: 0; panelHeaderText: "Settings" }
            PanelBackgroundTablet {
                objectName: "panel"; y: 140
                Item { width: 500; height: 300 }
            }
        })", {1280, 800}));
    QQuickItem* header = scene.item("header");
    QQuickItem* panel = scene.item("panel");
    QCOMPARE(header->width(), 1280.0);
    QCOMPARE(panel->x() + panel->width() / 2, 640.0);

    // Header and panel share this blue at 95 % on the white window, which comes to (126, 175,
    // 203).
    const QColor blue = overWhite(QColor(0x77ABC8), 0.95);
    QImage image = scene.grab();
    QVERIFY(near(image.pixelColor(20, header->height() / 2), blue, 3));
    // Sampled 10 pixels in from the left edge at half height; the Item inside the panel draws
    // nothing, so only the panel's own colour can show.
    const QColor inPanel = image.pixelColor(panel->x() + 10, panel->y() + panel->height() / 2);
    QVERIFY2(near(inPanel, blue, 3), qPrintable(inPanel.name() + " vs " + blue.name()));
    // Only the panel casts a shadow (effects draw only on a hardware scene graph).
    const int belowPanel = panel->y() + panel->height() + 3;
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software") && QGuiApplication::platformName() != QLatin1String("offscreen"))
        QVERIFY(image.pixelColor(640, belowPanel).lightness() < 250);
    QVERIFY(near(image.pixelColor(640, header->height() + 3), Qt::white, 1));

    // A header with an empty text is an empty blue strip.
    header->setProperty("panelHeaderText", QString());
    auto* text = header->findChild<QQuickItem*>(QStringLiteral("panelHeaderText"));
    QCOMPARE(text->property("text").toString(), QString());
    image = scene.grab();
    QVERIFY(near(image.pixelColor(640, header->height() / 2), blue, 3));
}

void TestSkins::disabledButtonIgnoresTaps_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addRow("text button") << QByteArray("text");
    QTest::addRow("back button") << QByteArray("back");
}

// The second tap, after enabling, is the control: it must bring the count to 1, which shows that
// the first tap hit the button and was held back by the disabled state.
void TestSkins::disabledButtonIgnoresTaps()
{
    QFETCH(QByteArray, name);
    Scene scene;
    QVERIFY(scene.load(kTabletButtons));
    QQuickItem* button = scene.item(name.constData());
    auto* skin = button->property("background").value<QQuickItem*>();
    button->setEnabled(false);
    QCOMPARE(skin->state(), QStringLiteral("disabled"));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QCOMPARE(scene.root->property("clicks").toInt(), 0);
    button->setEnabled(true);
    QVERIFY(skin->state() != QLatin1String("disabled"));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, scene.centreOf(button));
    QCOMPARE(scene.root->property("clicks").toInt(), 1);
}

void TestSkins::hiddenButtonLeavesNoGap_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::addRow("Row") << QByteArray("Row");
    QTest::addRow("RowLayout") << QByteArray("RowLayout");
}

// Pause and play take turns in one place, as only one of them is visible at a time. Positions are
// polled with QTRY because Row and RowLayout arrange their children later, not inside
// setVisible().
void TestSkins::hiddenButtonLeavesNoGap()
{
    QFETCH(QByteArray, container);
    Scene scene;
    QVERIFY(scene.load("Item { " + container + R"( {
            spacing: 10
            IOSActionButtonsTabletIcon { objectName: "back" }
            IOSActionButtonsTablet { objectName: "pause"; _label: "Pause" }
            IOSActionButtonsTablet { objectName: "play"; _label: "Play"; visible: false }
            IOSActionButtonsTablet { objectName: "next"; _label: "Next" }
        } })", {1280, 800}));
    QQuickItem* back = scene.item("back");
    QQuickItem* pause = scene.item("pause");
    QQuickItem* play = scene.item("play");
    QQuickItem* next = scene.item("next");
    QTRY_COMPARE(next->x(), pause->x() + pause->width() + 10);

    // Swapping the pair puts the other one in the same place.
    const double slot = pause->x();
    pause->setVisible(false);
    play->setVisible(true);
    QTRY_COMPARE(play->x(), slot);
    QTRY_COMPARE(next->x(), play->x() + play->width() + 10);
    QCOMPARE(back->x(), 0.0);
}

void TestSkins::backButtonSymbol()
{
    Scene scene;
    // The icon's source sits in a grouped property; bareIcon passes it on as a plain url that C++
    // can read from the root.
    QVERIFY(scene.load(R"(Item {
            readonly property url bareIcon: bare.icon.source
            IOSActionButtonsTabletIcon { id: bare; objectName: "bare" }
            IOSActionButtonsTabletIcon { objectName: "captioned"; _label: "Back"; y: 100 }
        })", {1280, 800}));
    QCOMPARE(scene.root->property("bareIcon").toUrl().fileName(), QStringLiteral("back32-240.png"));
    QQuickItem* bare = scene.item("bare");
    QQuickItem* captioned = scene.item("captioned");
    QCOMPARE(bare->property("display").toInt(), 0); // IconOnly
    QCOMPARE(captioned->property("display").toInt(), 2); // TextBesideIcon
    QVERIFY(bare->width() < captioned->width());

    // The bare button draws the symbol and nothing else: light pixels only in its middle.
    const QImage image = scene.grab();
    const QRect box = bare->mapRectToScene(QRectF(0, 0, bare->width(), bare->height())).toRect();
    // The window behind is white too, so the scan stays 4 pixels inside the button's edge, where
    // light pixels can come only from the button. Lightness runs from 0 to 255.
    int light = 0;
    for (int y = box.top() + 4; y < box.bottom() - 4; ++y)
        for (int x = box.left() + 4; x < box.right() - 4; ++x)
            if (image.pixelColor(x, y).lightness() > 235)
                ++light;
    QVERIFY2(light > 20, "no symbol drawn");
}

// Makes one row for each icon and density class. The sizes in the table hold for 240 dpi, and an
// entry that is an object brings its own size in place of the common one. A size of 32 would give
// 21 pixels at 160 dpi and 43 at 320.
void TestSkins::iconFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("pixels");
    QFile file(QStringLiteral(":/qt/qml/Quvera/artwork/icons.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject icons = table.value(QStringLiteral("icons")).toObject();
    for (const QString& name : Artwork::iconNames()) {
        const QJsonValue entry = icons.value(name);
        const int size = entry.isObject() ? entry[QStringLiteral("size")].toInt() : table.value(QStringLiteral("size")).toInt();
        for (int density : Artwork::densityClasses())
            QTest::addRow("%s at %d dpi", qPrintable(name), density) << name << density << qRound(size * density / 240.0);
    }
}

void TestSkins::iconFiles()
{
    QFETCH(QString, name);
    QFETCH(int, density);
    QFETCH(int, pixels);
    Artwork art;
    const QUrl url = art.iconFor(name, density);
    QVERIFY(url.isValid());
    // QImage reads resources by ":/" paths and not by qrc: addresses, so the path is taken out of
    // the url and given a colon.
    const QImage image(QLatin1Char(':') + url.path());
    QVERIFY2(!image.isNull(), qPrintable(url.toString()));
    QCOMPARE(image.size(), QSize(pixels, pixels));
    // A glyph, not an empty square.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 128;
    // Asks for more clearly opaque pixels than the icon is wide: a 48 pixel icon needs at least 49
    // of its 2304, more than a single thin line across.
    QVERIFY(ink > pixels);
}

void TestSkins::iconLookup()
{
    const QStringList names = Artwork::iconNames();
    for (const char* needed : {"menu", "back", "forward", "back_ios", "forward_ios", "back32", "play", "pause",
                               "loudspeaker", "script", "joker", "touch_bar", "correct", "wrong", "refresh",
                               "settings", "help", "web", "cancel", "send"})
        QVERIFY2(names.contains(QLatin1String(needed)), needed);

    // One Artwork object answers for 320 dpi and then for 150, so icon() has to go by the density
    // at the time of the call.
    Artwork art;
    m_rt->platform.dpi = 320;
    QCOMPARE(art.icon(QStringLiteral("back32")).fileName(), QStringLiteral("back32-320.png"));
    // Below the layouts' class a screen takes their class: an icon shows at its box's size.
    m_rt->platform.dpi = 150;
    QCOMPARE(art.icon(QStringLiteral("back32")).fileName(), QStringLiteral("back32-240.png"));
    // Has to come before the call that logs the warning. It also makes the warning compulsory: the
    // test fails if the message never appears.
    QTest::ignoreMessage(QtWarningMsg, "Artwork: no icon named \"nothing\"");
    QVERIFY(art.icon(QStringLiteral("nothing")).isEmpty());

    for (const char* picture : {"logo", "background", "background160"})
        QVERIFY2(QFile::exists(QLatin1Char(':') + art.picture(QLatin1String(picture)).path()), picture);
    const QImage normal(QLatin1Char(':') + art.picture(QStringLiteral("background")).path());
    const QImage low(QLatin1Char(':') + art.picture(QStringLiteral("background160")).path());
    // The low density background has half the width and half the height of the normal one.
    QCOMPARE(normal.size(), low.size() * 2);
}

// The classes change at 200 and 280, halfway between 160, 240 and 320, and the rows stand on both
// sides of each limit. An unknown density of 0 falls into the middle class, and values beyond the
// ends take the nearest class.
void TestSkins::densityClass_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("expected");
    QTest::addRow("unknown") << 0.0 << 240;
    QTest::addRow("120") << 120.0 << 160;
    QTest::addRow("160") << 160.0 << 160;
    QTest::addRow("199") << 199.0 << 160;
    QTest::addRow("200") << 200.0 << 240;
    QTest::addRow("279") << 279.0 << 240;
    QTest::addRow("280") << 280.0 << 320;
    QTest::addRow("480") << 480.0 << 320;
}

void TestSkins::densityClass()
{
    QFETCH(double, dpi);
    QFETCH(int, expected);
    QCOMPARE(Artwork::densityClassFor(dpi), expected);
}

void TestSkins::gallery_data()
{
    QTest::addColumn<QSize>("stage");
    QTest::addRow("phone") << QSize(480, 800);
    QTest::addRow("tablet") << QSize(1280, 800);
}

// Lays out the skins and widgets as screens use them and saves a picture of
// each stage for a look by eye (QUVERA_SHOTS_DIR, by default /tmp/quvera-shots).
void TestSkins::gallery()
{
    QFETCH(QSize, stage);
    Scene scene;
    QVERIFY(scene.loadFile(sourceDir() + QStringLiteral("/tests/gallery/SkinsGallery.qml"), stage));
    // Leaves time for whatever settles after the first exposure, such as images that load late.
    QTest::qWait(100);
    // Uses the window directly and not grab(), so the saved picture keeps the screen's full
    // resolution.
    const QImage image = scene.window.grabWindow();
    QVERIFY(!image.isNull());
    // The default applies only when the variable isn't set at all; one that is set but empty is
    // used as it is.
    const QString dir = qEnvironmentVariable("QUVERA_SHOTS_DIR", QStringLiteral("/tmp/quvera-shots"));
    QDir().mkpath(dir);
    // The row's tag becomes the file name, phone.png or tablet.png, so a later run replaces the
    // pictures. Only the saving is checked, not what they show.
    QVERIFY(image.save(QDir(dir).filePath(QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png"))));
}

// Supplies main() with the application object that windows need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
