/*
 * Builds and runs the modal message box for one request. runMessageBox creates the window, prepare
 * turns the request's flags into m_options and fills, shows and places the form's widgets from
 * them, and exec waits until buttonClicked stores a result and calls done. The title close button
 * and the window system's close request are both routed to the Cancel or OK button, so the result
 * comes from a button in either case. Layout is computed in twips and converted to pixels when
 * widgets are moved.
 */
#include "dialogs/messageboxwindow.h"

#include "controls/xpcommandbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"
#include "dialogs/messageboxicons.h"
#include "dialogs/screen.h"
#include "dialogs/twips.h"
#include "ui_messagebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

using msgbox::Button;

namespace {

// The lowest byte is red, so 0x000080FF becomes "#ff8000".
QString cssColour(unsigned bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name();
}

// The constructor connects the buttons listed here and HideMessageButtons hides them. A new Button
// value missing from this list would get no click handling and would not be hidden.
constexpr Button AllButtons[] = {Button::OK,  Button::Cancel, Button::Abort, Button::Retry,
                                 Button::Ignore, Button::No,  Button::Yes,   Button::Help};

} // namespace

MessageBox::MessageBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::MessageBox>())
{
    m_ui->setupUi(this);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(background);
    m_ui->Information->setPixmap(informationIcon());
    m_ui->Question->setPixmap(questionIcon());
    m_ui->Exclamation->setPixmap(exclamationIcon());
    m_ui->Critical->setPixmap(criticalIcon());
    m_ui->TitleCaption->adjustSize();
    m_ui->Message->adjustSize();
    for (Button which : AllButtons)
        connect(button(which), &XPCommandButton::Click, this, [this, which] { buttonClicked(which); });
    connect(m_ui->cmdTitleClose, &XPTitleButtons::Click, this, &MessageBox::cmdTitleClose_Click);
    // Mouse events over the caption go to the label and not to the bar beneath it, so both are
    // watched for dragging.
    m_ui->TitleBar->installEventFilter(this);
    m_ui->TitleCaption->installEventFilter(this);
}

MessageBox::~MessageBox() = default;

XPCommandButton *MessageBox::button(Button which) const
{
    switch (which) {
    case Button::OK: return m_ui->cmdOK;
    case Button::Cancel: return m_ui->cmdCancel;
    case Button::Abort: return m_ui->cmdAbort;
    case Button::Retry: return m_ui->cmdRetry;
    case Button::Ignore: return m_ui->cmdIgnore;
    case Button::No: return m_ui->cmdNo;
    case Button::Yes: return m_ui->cmdYes;
    case Button::Help: break;
    }
    return m_ui->cmdHelp;
}

// The order matters: the later steps read m_options, and LayoutMessageBox needs the final text
// size and the m_titleHelpShown that setUpHelp decides. Call it once on a new box, before exec,
// since default and cancel marks are set here but not cleared.
void MessageBox::prepare(const MessageBoxRequest &request)
{
    m_options = msgbox::optionsFor(request.flags);
    m_ui->Message->setText(request.text);
    m_ui->Message->adjustSize();
    m_ui->TitleCaption->setText(request.title.isEmpty() ? ApplicationTitle : request.title);
    m_ui->TitleCaption->adjustSize();
    // The box draws its own title bar; taskbars, window switchers and screen readers still read
    // the window's title.
    setWindowTitle(m_ui->TitleCaption->text());
    const Qt::Alignment alignment = m_options.alignment == msgbox::Alignment::Centre ? Qt::AlignHCenter
        : m_options.alignment == msgbox::Alignment::Right                           ? Qt::AlignRight
                                                                                     : Qt::AlignLeft;
    m_ui->Message->setAlignment(alignment | Qt::AlignTop);
    chooseButtons();
    captionButtons(request.captions);
    chooseIcon();
    setUpHelp(request);
    LayoutMessageBox(request.flags);
}

void MessageBox::HideMessageButtons()
{
    for (Button which : AllButtons)
        button(which)->hide();
}

void MessageBox::chooseButtons()
{
    HideMessageButtons();
    // Goes through the button's own "Enabled" property, whose capital E sets it apart from
    // QWidget's "enabled". A misspelt name would compile and merely create a dynamic property.
    m_ui->cmdTitleClose->setProperty("Enabled", m_options.titleCloseEnabled);
    for (Button which : m_options.buttons)
        button(which)->show();
    XPCommandButton *defaultButton = button(m_options.defaultButton);
    defaultButton->setDefault(true);
    defaultButton->setState(XPCommandButton::Default_);
    if (m_options.cancelButton)
        button(*m_options.cancelButton)->setCancel(true);
}

// Hands out captions in row order and skips Help. With too few captions the remaining buttons keep
// their own; surplus ones are ignored.
void MessageBox::captionButtons(const QStringList &captions)
{
    qsizetype next = 0;
    for (Button which : std::as_const(m_options.buttons)) {
        if (which != Button::Help && next < captions.size())
            button(which)->setCaption(captions.at(next++));
    }
}

// The form's four icon labels serve as a store of pictures; the chosen one is copied to MIcon,
// which is resized because the pictures differ in size. The title colour is applied with or
// without an icon.
void MessageBox::chooseIcon()
{
    const QLabel *image = nullptr;
    switch (m_options.icon) {
    case msgbox::Icon::Critical: image = m_ui->Critical; break;
    case msgbox::Icon::Exclamation: image = m_ui->Exclamation; break;
    case msgbox::Icon::Information: image = m_ui->Information; break;
    case msgbox::Icon::Question: image = m_ui->Question; break;
    case msgbox::Icon::None: break;
    }
    if (image) {
        m_ui->MIcon->setPixmap(image->pixmap());
        m_ui->MIcon->resize(image->pixmap().size());
    }
    m_ui->TitleCaption->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(cssColour(m_options.titleColour)));
}

// The help file is program-wide state, so a box without the help flag clears it; otherwise F1
// would open the file of an earlier box. The title help button needs both a file and a context
// other than 0.
void MessageBox::setUpHelp(const MessageBoxRequest &request)
{
    m_titleHelpShown = false;
    m_helpContext = 0;
    if (!m_options.help) {
        setProgramHelpFile(QString());
        return;
    }
    setProgramHelpFile(request.helpFile);
    if (!request.helpFile.isEmpty() && request.helpContext != 0) {
        m_titleHelpShown = true;
        m_helpContext = request.helpContext;
    }
    m_ui->cmdTitleHelp->setVisible(m_titleHelpShown);
}

// Measures the text in twips, 200 pixels being 3000, and lets layoutFor place everything. The
// flags argument is not read, because m_options already holds what they mean.
void MessageBox::LayoutMessageBox(messagebox::Flags)
{
    const QSize text = m_ui->Message->size();
    const msgbox::Layout layout = msgbox::layoutFor(m_options, twips::fromPixels(text.width()),
                                                    twips::fromPixels(text.height()), m_titleHelpShown);
    if (m_options.icon != msgbox::Icon::None)
        m_ui->MIcon->move(twips::toPixels(layout.iconLeft), twips::toPixels(layout.iconTop));
    m_ui->MIcon->setVisible(m_options.icon != msgbox::Icon::None);
    m_ui->Message->move(twips::toPixels(layout.messageLeft), twips::toPixels(layout.messageTop));
    for (int i = 0; i < m_options.buttons.size(); ++i)
        button(m_options.buttons.at(i))->move(twips::toPixels(layout.buttonLefts.at(i)), twips::toPixels(layout.buttonTop));
    // Must precede the title bar's geometry, which takes its width from the box. The bar's 330
    // twips make 22 pixels.
    setFixedSize(twips::toPixels(layout.width), twips::toPixels(layout.height));
    m_ui->TitleBar->setGeometry(0, 0, width(), twips::toPixels(msgbox::TitleBarHeight));
    const int top = twips::toPixels(layout.titleButtonTop);
    if (m_options.help)
        m_ui->cmdTitleHelp->move(twips::toPixels(layout.titleHelpLeft), top);
    m_ui->cmdTitleClose->move(twips::toPixels(layout.titleCloseLeft), top);
}

void MessageBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    m_ui->TitleBar->resize(width(), m_ui->TitleBar->height());
    // Rounded to whole pixels: 50 twips give 3 and 70 give 5.
    m_ui->TitleCaption->move(twips::toPixels(50), twips::toPixels(70));
    m_ui->TitleBar->update();
}

void MessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void MessageBox::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(messageBoxBorderColour());
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is shrunk
    // by one to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Help leaves the box open and has no result, so it must be handled before resultOf is
// dereferenced. done is called directly because reject does nothing here.
void MessageBox::buttonClicked(Button which)
{
    if (which == Button::Help) {
        showHelpTopic(programHelpFile(), m_helpContext);
        return;
    }
    m_resultCode = *msgbox::resultOf(which);
    done(m_resultCode);
}

// Cancel takes precedence over OK; in a row with neither, such as only Yes and No, the click has
// no effect.
void MessageBox::cmdTitleClose_Click()
{
    if (m_ui->cmdCancel->isVisible())
        buttonClicked(Button::Cancel);
    else if (m_ui->cmdOK->isVisible())
        buttonClicked(Button::OK);
}

void MessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        showHelpTopic(programHelpFile(), m_helpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

// The box closes only through its buttons; Esc reaches it only as the cancel button's key.
void MessageBox::reject()
{
}

void MessageBox::closeEvent(QCloseEvent *event)
{
    // The event is refused in every case; if the title button is enabled, its handler ends the box
    // through done and so sets a result.
    event->ignore();
    if (m_ui->cmdTitleClose->isEnabled())
        cmdTitleClose_Click();
}

bool MessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_ui->TitleBar || watched == m_ui->TitleCaption) && dragTitle(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// Dragging the title bar moves the box: the move is handed to the window system's own move
// loop, as a system title bar would; where there is none the box follows the pointer itself.
bool MessageBox::dragTitle(QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Keeps the pointer's distance from the frame corner for the fallback move: pressed at
        // (500, 300) with the corner at (460, 290) it is (40, 10), so a pointer at (520, 310) puts
        // the corner at (480, 300).
        m_dragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    if (!(mouse->buttons() & Qt::LeftButton))
        return false;
    // The handle is tested first, as it is null until the native window exists.
    if (!windowHandle() || !windowHandle()->startSystemMove())
        move(mouse->globalPosition().toPoint() - m_dragOffset);
    return true;
}

messagebox::Result runMessageBox(const MessageBoxRequest &request)
{
    // The active window becomes the parent; without one the box has none. The result stays 0 if
    // exec ends without a button.
    MessageBox box(QApplication::activeWindow());
    box.prepare(request);
    box.exec();
    return messagebox::Result(box.resultCode());
}
