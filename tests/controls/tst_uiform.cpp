#include "ui_lustrinform.h"

#include <QTest>

// A form made in Qt Designer and compiled by uic: the controls take the properties it sets, and
// those it leaves out take their defaults (the caption the control's name).
class TestUiForm : public QObject
{
    Q_OBJECT
private slots:
    void propertiesFromTheForm();
};

void TestUiForm::propertiesFromTheForm()
{
    QWidget form;
    Ui::LustrinForm ui;
    ui.setupUi(&form);
    QCOMPARE(ui.cmdOK->caption(), QStringLiteral("确定(&O)"));
    QCOMPARE(ui.cmdOK->state(), XPCommandButton::Default_);
    QCOMPARE(ui.cmdOK->currentCell(), 4);
    QCOMPARE(ui.cmdCancel->caption(), QStringLiteral("cmdCancel"));
    QVERIFY(!ui.cmdCancel->isEnabled());
    QCOMPARE(ui.cmdCancel->currentCell(), 2);
    QCOMPARE(ui.cmdClose->value(), XPTitleButtons::MaxB);
    QCOMPARE(ui.cmdClose->size(), QSize(21, 21));
    QCOMPARE(ui.chkAgain->value(), XPCheckBox::Mixed);
    QCOMPARE(ui.chkAgain->caption(), QStringLiteral("chkAgain"));
    QVERIFY(!ui.fraChoice->frameEnabled());
    QVERIFY(ui.optFirst->isEnabled());
    QVERIFY(ui.optFirst->value());
    QCOMPARE(ui.optFirst->currentCell(), 4);
    QCOMPARE(ui.optFirst->parentWidget(), ui.fraChoice);
    form.show();
    QCOMPARE(ui.cmdClose->currentStrip(), 1);
}

QTEST_MAIN(TestUiForm)
#include "tst_uiform.moc"
