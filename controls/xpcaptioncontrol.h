#pragma once
// A control with a caption label `lbl`. Until Caption is set, the caption follows the instance's
// ambient name, as a control loaded without a stored "Caption" shows its name.

#include "controls/xpcontrol.h"

class CaptionLabel;
class XPCaptionControlPrivate;

class LUSTRIN_EXPORT XPCaptionControl : public XPControl
{
    Q_OBJECT
public:
    ~XPCaptionControl() override;

    QString caption() const;
    void setCaption(const QString &caption);
    // Font: the control's and its caption's font (the container's font until set).
    void setFontProperty(const QFont &font);

protected:
    XPCaptionControl(HoverTimer timer, QWidget *parent);

    CaptionLabel *lbl() const;
    // Reads "Caption" and "Font" with the ambient name and font as defaults.
    QString readCaption(const PropertyBag &bag) const;
    QFont readFont(const PropertyBag &bag) const;
    void writeCaption(PropertyBag &bag) const;
    void writeFont(PropertyBag &bag) const;

    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<XPCaptionControlPrivate> const d;
};
