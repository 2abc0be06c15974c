/*
 * Gives Qt's accessibility layer an interface for each kind of control and sends it events when a
 * name, checked or enabled state changes. A factory registered at start-up receives a class name
 * and an object and picks the interface class to build. A common base handles children, text,
 * state and actions, and asks its subclasses through virtual functions for what differs. The
 * interfaces keep no copy of a control's state: a query reads the widget at that moment, so the
 * events only say that something is worth reading again.
 */
#include "controls/accessibility.h"

#include "controls/controlpart.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xpframe.h"
#include "controls/xpoptionbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeySequence>

namespace {

// "&Save" reads "Save", "&&" reads "&", as Qt's own buttons read their text.
QString withoutAccessKey(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    // A single & is dropped, also at the very end, and a pair yields one: "&Save && E&xit" becomes
    // "Save & Exit". The ++i in the last branch steps over the second of a pair, so that it cannot
    // start another pair.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            text.append(caption.at(i));
        else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
            text.append(caption.at(++i));
    }
    return text;
}

} // namespace

// What the six interfaces share: the control's parts (caption label, glyph box) are its face, not
// children of their own; a name set by the host (accessibleName) wins over the control's own; the
// press or toggle action runs the control's click handling, as a click of the mouse does.
class ControlAccessible : public QAccessibleWidget
{
public:
    ControlAccessible(XPControl *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    // Counts the same filtered list that child() and indexOfChild() use, so the three agree on the
    // numbering.
    int childCount() const override { return int(childWidgets().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = childWidgets();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // An object outside the filtered list, such as a control part, also gives -1.
        return child ? int(childWidgets().indexOf(child->object())) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        // Only an unset name is answered here. A name from the host, and every other kind of text,
        // comes from the base class.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return name();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Runs after the base class has filled in the widget's general state, so a subclass can
        // overwrite a flag, as the frame does with disabled.
        addStates(s);
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (!isEnabled())
            return names;
        // The click action goes first, ahead of what the base class offers; a disabled control has
        // returned an empty list by now.
        if (!clickAction().isEmpty())
            names.append(clickAction());
        names.append(QAccessibleWidget::actionNames());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (!isEnabled())
            return;
        // The frame's click action is empty, so without the first test an empty action name would
        // count as a click on it.
        if (!clickAction().isEmpty() && action == clickAction())
            control()->onClick();
        else
            QAccessibleWidget::doAction(action);
    }

protected:
    // The cast holds because the constructor accepts nothing but an XPControl.
    XPControl *control() const { return static_cast<XPControl *>(widget()); }
    virtual QString name() const = 0;
    virtual void addStates(QAccessible::State &) const {}
    // The action that clicks: press for buttons, toggle for choices, none for the frame.
    virtual QString clickAction() const { return pressAction(); }
    virtual bool isEnabled() const { return widget()->isEnabled(); }

private:
    // Builds the list afresh on each call, in the order of children(), so an index is good only
    // until the children change. Child widgets that are windows of their own, such as dialogs, are
    // left out along with the control parts.
    QList<QWidget *> childWidgets() const
    {
        QList<QWidget *> children;
        for (QObject *object : widget()->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (child && !child->isWindow() && !qobject_cast<ControlPart *>(child))
                children.append(child);
        }
        return children;
    }
};

namespace {

class CommandButtonAccessible final : public ControlAccessible
{
public:
    explicit CommandButtonAccessible(XPCommandButton *button)
        : ControlAccessible(button, QAccessible::Button)
    {
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        // The key comes from the raw caption, with its & still in place: "&Save" gives Alt+S,
        // while a caption without an access key gives an empty sequence and falls through to the
        // base class.
        const QKeySequence accessKey = QKeySequence::mnemonic(button()->caption());
        if (action == pressAction() && !accessKey.isEmpty())
            return {accessKey.toString(QKeySequence::NativeText)};
        return ControlAccessible::keyBindingsForAction(action);
    }

protected:
    QString name() const override { return withoutAccessKey(button()->caption()); }
    void addStates(QAccessible::State &s) const override
    {
        // Follows the picture being shown rather than the mouse, so the reported state matches
        // what a sighted user sees.
        s.pressed = button()->currentCell() == XPCommandButton::PressedCell;
        s.defaultButton = button()->isDefault() || button()->state() == XPCommandButton::Default_;
    }

private:
    XPCommandButton *button() const { return static_cast<XPCommandButton *>(widget()); }
};

// Check box and option button: checkable, with the pressed look as the pressed state.
class ChoiceAccessible : public ControlAccessible
{
public:
    using ControlAccessible::ControlAccessible;

protected:
    QString name() const override { return withoutAccessKey(static_cast<XPChoiceButton *>(widget())->caption()); }
    QString clickAction() const override { return toggleAction(); }
    void addStates(QAccessible::State &s) const override
    {
        s.checkable = true;
        // A cell number is 4 x value + look, so the remainder drops the value: cells 2 and 6 have
        // the same look.
        s.pressed = control()->currentCell() % 4 == XPChoiceButton::PressedLook;
        addValueStates(s);
    }
    virtual void addValueStates(QAccessible::State &s) const = 0;
};

class CheckBoxAccessible final : public ChoiceAccessible
{
public:
    explicit CheckBoxAccessible(XPCheckBox *box)
        : ChoiceAccessible(box, QAccessible::CheckBox)
    {
    }

protected:
    void addValueStates(QAccessible::State &s) const override
    {
        const XPCheckBox::State value = static_cast<XPCheckBox *>(widget())->value();
        // A mixed box reports checked as false and checkStateMixed as true; the two are never set
        // together.
        s.checked = value == XPCheckBox::Checked;
        s.checkStateMixed = value == XPCheckBox::Mixed;
    }
};

class OptionButtonAccessible final : public ChoiceAccessible
{
public:
    explicit OptionButtonAccessible(XPOptionButton *option)
        : ChoiceAccessible(option, QAccessible::RadioButton)
    {
    }

protected:
    void addValueStates(QAccessible::State &s) const override
    {
        s.checked = static_cast<XPOptionButton *>(widget())->value();
    }
};

// The frame groups the controls inside it; its caption names the group. Its Enabled property
// leaves the widget enabled (so that the controls inside keep theirs), so it is read here.
class FrameAccessible final : public ControlAccessible
{
public:
    explicit FrameAccessible(XPFrame *frame)
        : ControlAccessible(frame, QAccessible::Grouping)
    {
    }

protected:
    QString name() const override { return withoutAccessKey(frame()->caption()); }
    QString clickAction() const override { return {}; }
    bool isEnabled() const override { return frame()->frameEnabled(); }
    void addStates(QAccessible::State &s) const override { s.disabled = !frame()->frameEnabled(); }

private:
    XPFrame *frame() const { return static_cast<XPFrame *>(widget()); }
};

// The caption-bar buttons have no caption: each is named after what it does.
class TitleButtonAccessible final : public ControlAccessible
{
public:
    explicit TitleButtonAccessible(XPTitleBarButton *button)
        : ControlAccessible(button, QAccessible::Button)
    {
    }

protected:
    QString name() const override
    {
        // This class serves two kinds of caption-bar button. One that is not an XPTitleButtons is
        // taken to be the help button.
        const auto *buttons = qobject_cast<const XPTitleButtons *>(widget());
        if (!buttons)
            return QCoreApplication::translate("XPTitleHelpButton", "Help");
        // The name follows the glyph now shown, so a button that switches from Maximize to Restore
        // changes its name too, and notifyNameChanged() has to announce it.
        switch (buttons->currentStrip()) {
        case XPTitleButtons::MaxB: return QCoreApplication::translate("XPTitleButtons", "Maximize");
        case XPTitleButtons::MinB: return QCoreApplication::translate("XPTitleButtons", "Minimize");
        case XPTitleButtons::RestoreB: return QCoreApplication::translate("XPTitleButtons", "Restore");
        default: return QCoreApplication::translate("XPTitleButtons", "Close");
        }
    }
    void addStates(QAccessible::State &s) const override
    {
        s.pressed = control()->currentCell() == XPTitleBarButton::PressedCell;
    }
};

QAccessibleInterface *controlInterface(const QString &key, QObject *object)
{
    // Qt asks first with the object's own class name and then, after a null answer, with those of
    // its base classes. Only the first question is answered here; a subclass of a control still
    // gets its interface from it, since the casts below accept derived classes.
    if (!object || !object->isWidgetType() || key != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto *button = qobject_cast<XPCommandButton *>(object))
        return new CommandButtonAccessible(button);
    if (auto *box = qobject_cast<XPCheckBox *>(object))
        return new CheckBoxAccessible(box);
    if (auto *option = qobject_cast<XPOptionButton *>(object))
        return new OptionButtonAccessible(option);
    if (auto *frame = qobject_cast<XPFrame *>(object))
        return new FrameAccessible(frame);
    if (auto *title = qobject_cast<XPTitleBarButton *>(object))
        return new TitleButtonAccessible(title);
    // A null result leaves the object to other factories and to Qt's own interfaces.
    return nullptr;
}

void installControlInterfaces()
{
    QAccessible::installFactory(controlInterface);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installControlInterfaces)

namespace Lustrin {

void notifyNameChanged(QObject *control)
{
    // With no assistive technology listening, the event is not even built.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void notifyCheckedChanged(QObject *control)
{
    if (!QAccessible::isActive())
        return;
    // The state in this event marks which flags may have changed, not their new values. Both are
    // marked because a step such as Checked to Mixed alters the two at once; the listener reads
    // the values through state().
    QAccessible::State changed;
    changed.checked = true;
    changed.checkStateMixed = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void notifyEnabledChanged(QObject *control)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // Set for enabling and disabling alike, as it marks the flag that changed and not its value.
    changed.disabled = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace Lustrin
