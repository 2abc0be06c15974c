#pragma once
// The caption-bar help button: a fixed 21 x 21 pixel question mark in three looks. Its mouse
// events report twips (0 to 315 across the face). It has no properties and never takes the focus.

#include "controls/xptitlebarbutton.h"

class XPTitleHelpButtonPrivate;

class LUSTRIN_EXPORT XPTitleHelpButton final : public XPTitleBarButton
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPTitleHelpButton")
    Q_CLASSINFO("ClassId", "{6a0cf8ba-adec-44bb-b3a2-54df211bcbaf}")
    Q_CLASSINFO("ToolboxBitmap", "30002")
    Q_CLASSINFO("Integration", "NoFocus")
    Q_CLASSINFO("DefaultInterface", "_XPTitleHelpButton")
    Q_CLASSINFO("EventInterface", "__XPTitleHelpButton")

public:
    explicit XPTitleHelpButton(QWidget *parent = nullptr);
    ~XPTitleHelpButton() override;

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

protected:
    QPixmap cellPicture(int cell, qreal ratio) const override;

    void onClick() override;

private:
    std::unique_ptr<XPTitleHelpButtonPrivate> const d;
};
