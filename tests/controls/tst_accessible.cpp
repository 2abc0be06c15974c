/*
 * Checks the accessibility interfaces of controls from inside the process, pressing them through
 * the form's window. init gives each test and data row a fresh visible form with the pointer
 * parked away from it; cleanup lets go of held buttons and deletes the form together with its
 * controls.
 */
#include "controls/lustrin.h"
#include "controls/xpcommandbutton.h"
#include "controls/xptitlebuttons.h"

#include "pointer.h"

#include <QAccessible>
#include <QTest>

// What tst_atspi cannot do from outside: hold a mouse button down. In-process, through the same
// accessibility interfaces.
class TestAccessible : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pressedWhileTheButtonIsHeld_data();
    void pressedWhileTheButtonIsHeld();
    void nameFollowsCaptionGlyphAndHost();

private:
    QWidget *m_form = nullptr;
};

void TestAccessible::init()
{
    pointer::park();
    m_form = new QWidget;
    pointer::showForm(m_form);
}

void TestAccessible::cleanup()
{
    // Comes before the delete, as the release is sent to the form's window.
    pointer::releaseAll(m_form);
    delete m_form;
}

void TestAccessible::pressedWhileTheButtonIsHeld_data()
{
    QTest::addColumn<QString>("progId");
    for (const char *progId : {"Lustrin.XPCommandButton", "Lustrin.XPCheckBox", "Lustrin.XPOptionButton",
                               "Lustrin.XPTitleButtons", "Lustrin.XPTitleHelpButton"})
        QTest::newRow(progId) << progId;
}

void TestAccessible::pressedWhileTheButtonIsHeld()
{
    QFETCH(QString, progId);
    XPControl *control = Lustrin::createControl(progId, m_form);
    control->move(40, 40);
    // A child added to a form that is already visible stays hidden until it is shown.
    control->show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    const QPoint at(5, 5);
    pointer::moveTo(control, at);
    // The pointer is over the control by now, so this rules out that hovering counts as pressed.
    // The interface belongs to Qt and is not deleted here.
    QVERIFY(!face->state().pressed);
    pointer::press(control, at);
    QVERIFY(face->state().pressed);
    pointer::release(control, at);
    QVERIFY(!face->state().pressed);
}

void TestAccessible::nameFollowsCaptionGlyphAndHost()
{
    auto *button = new XPCommandButton(m_form);
    button->setCaption(QStringLiteral("&Save && close"));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    // A single ampersand marks the access key and vanishes; a doubled one stands for one real
    // ampersand.
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Save & close"));
    button->setAccessibleName(QStringLiteral("Save the board"));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Save the board"));

    auto *title = new XPTitleButtons(m_form);
    QAccessibleInterface *titleFace = QAccessible::queryAccessibleInterface(title);
    QCOMPARE(titleFace->text(QAccessible::Name), QStringLiteral("Close"));
    title->setValue(XPTitleButtons::RestoreB);
    QCOMPARE(titleFace->text(QAccessible::Name), QStringLiteral("Restore"));
    // Casting 7 in leaves the name as the previous value gave it.
    title->setValue(XPTitleButtons::typebutton(7));
    QCOMPARE(titleFace->text(QAccessible::Name), QStringLiteral("Restore"));
}

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
