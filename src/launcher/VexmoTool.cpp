/*
 * Hosts one embedded widget in a frameless window and routes outside close requests to it.
 */
#include "VexmoTool.h"
#include "ui_VexmoTool.h"

#include <QCloseEvent>
#include <QMetaObject>

VexmoTool::VexmoTool(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::VexmoTool)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
}

VexmoTool::~VexmoTool()
{
    delete ui;
}

void VexmoTool::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    ui->verticalLayout->addWidget(widget);
    m_mainWidget = widget;
}

void VexmoTool::closeEvent(QCloseEvent *event)
{
    // The slot is looked up by name; a widget without it lets the window close normally.
    if (event->spontaneous() && m_mainWidget
        && m_mainWidget->metaObject()->indexOfSlot("onCloseApp()") >= 0) {
        event->ignore();
        // Queued, so the slot runs after this close event has returned.
        QMetaObject::invokeMethod(m_mainWidget, "onCloseApp", Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}
