/*
 * Shows one lens on a picture-backed bubble of fixed size that is a window of its own.
 * setLensItem() writes the texts with the unit system stored at that moment, so setMeasureSystem()
 * has to come first; it does not rewrite texts already shown. setOwnerWindow() ties the bubble to
 * another window without making it a child.
 */
#include "LensMenu.h"
#include "ui_LensMenu.h"

#include "FocalLengthText.h"
#include "ShownText.h"

#include <QBitmap>
#include <QPainter>
#include <QStyleOption>
#include <QWindow>

namespace {
const float kFixedTolerance = 0.0001f;
} // namespace

LensMenu::LensMenu(QWidget *parent)
    : QWidget(parent)
    , ui(nullptr)
    , m_measureSystem(Metric)
{
    ui = new Ui::LensMenu;
    ui->setupUi(this);
    // A catalogue name is shown as it is, never as markup.
    ui->lensModelLabel->setTextFormat(Qt::PlainText);
    // The bubble keeps its size: a longer name ends in an ellipsis.
    ui->lensModelLabel->setSizePolicy(QSizePolicy::Ignored, ui->lensModelLabel->sizePolicy().verticalPolicy());
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    // Fixed before the mask below is made, as that scales the picture to size().
    setFixedSize(250, 120);

    ui->focusLengthLabel->setText(tr("Focus length:"));
    ui->hFovLabel->setText(tr("hFov:"));
    ui->vFovLabelLabel->setText(tr("vFov:"));

    m_background.load(QStringLiteral(
        ":/CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/DeviceList/buble_250x120.png"));
    // Without a compositing window manager a translucent window shows black
    // where the picture is clear: the window takes the picture's shape.
    if (!m_background.isNull())
        setMask(m_background.scaled(size()).mask());
}

LensMenu::~LensMenu()
{
    delete ui;
}

void LensMenu::setMeasureSystem(MeasureSystem measureSystem)
{
    m_measureSystem = measureSystem;
}

// Without a window, or with one that has no native handle yet, the owner stays as it was.
void LensMenu::setOwnerWindow(QWidget *window)
{
    QWindow *owner = window ? window->window()->windowHandle() : nullptr;
    if (!owner || owner == windowHandle())
        return;
    // create() makes the native window without showing it; before that there is no handle to take
    // an owner.
    if (!windowHandle())
        create();
    if (windowHandle()->transientParent() == owner)
        return;
    // A window manager reads the owner when the window is mapped.
    const bool shown = isVisible();
    if (shown)
        hide();
    windowHandle()->setTransientParent(owner);
    if (shown)
        show();
}

// Nearly equal focal lengths count as one: 4.0 and 4.00005 make a fixed lens, 2.8 and 12.0 a
// range.
bool LensMenu::isFixedLens(const LensItem &lens)
{
    const float lower = lens.maxFocal - kFixedTolerance;
    const float upper = lens.maxFocal + kFixedTolerance;
    return lower < lens.minFocal && lens.minFocal < upper;
}

void LensMenu::setLensItem(const LensItem &lens)
{
    const MeasureSystem measureSystem = m_measureSystem;
    const QString suffix = measureSystem == Metric ? tr("(mm)") : tr("(in)");
    auto focal = [measureSystem](float value) { return FocalLengthText::number(value, measureSystem); };
    auto angle = [](float value) { return QString::number(value, 'f', 2); };

    // Brings the label to its current width first, since the name is cut to that width.
    layout()->activate();
    QLabel *model = ui->lensModelLabel;
    model->setText(ShownText::elided(lens.model, model->fontMetrics(), model->contentsRect().width()));
    if (isFixedLens(lens)) {
        ui->focusLengthVarLabel->setText(focal(lens.minFocal) + suffix);
        ui->hFovVarLabel->setText(angle(lens.hFovMinFocal));
        ui->vFovVarLabel->setText(angle(lens.vFovMinFocal));
    } else {
        ui->focusLengthVarLabel->setText(focal(lens.minFocal) + tr("-") + focal(lens.maxFocal)
                                         + suffix);
        // The longest focal length sees the narrowest angle, so its value leads and the range
        // rises, as in 30.00-100.00.
        ui->hFovVarLabel->setText(angle(lens.hFovMaxFocal) + tr("-") + angle(lens.hFovMinFocal));
        ui->vFovVarLabel->setText(angle(lens.vFovMaxFocal) + tr("-") + angle(lens.vFovMinFocal));
    }
}

void LensMenu::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass draws its style sheet background only through this call; the
    // picture then goes over it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
}
