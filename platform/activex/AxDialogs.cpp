/*
 * Paints the module icon and toolbox picture from a name's first letter and builds the fixed-size
 * About box, the property page and the sheet around it. Dialog positions are given in dialog units
 * and pass through the two dluToPixels functions, so changing those factors moves the dialogs as a
 * whole. The sheet drives the page: it calls loadFrom once while being built and applyTo on OK or
 * Apply, with the same list of controls each time.
 */
#include "AxDialogs.h"

#include "ActiveXControl.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ax {

// Dialog base units of an 8-point sans serif font: 6 x 13 pixels at 96 dpi.
int dluToPixelsX(int dlu)
{
    // Multiplying first keeps the fraction until one final truncation: 7 units give 42 / 4 = 10
    // pixels, where 7 / 4 * 6 would give 6.
    return dlu * 6 / 4;
}
int dluToPixelsY(int dlu)
{
    // Truncates likewise: a text line of 8 units is 13 pixels high, and 55 units give 715 / 8 =
    // 89.
    return dlu * 13 / 8;
}

namespace {

QRect dluRect(int x, int y, int w, int h)
{
    return QRect(dluToPixelsX(x), dluToPixelsY(y), dluToPixelsX(w), dluToPixelsY(h));
}

QFont dialogFont()
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSize(8);
    return f;
}

// A steel-blue rounded tile with the module's initial, the same for every run.
QImage paintIcon(const QString& name, int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(96, 118, 150));
    g.setColorAt(1, QColor(38, 52, 78));
    const qreal r = size / 6.0;
    p.setPen(QPen(QColor(20, 24, 32), size >= 32 ? 1.5 : 1.0));
    p.setBrush(g);
    // The half-pixel inset puts a one-pixel outline on pixel centres; without it half of the
    // stroke would fall outside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), r, r);
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // The letter takes 62 percent of the tile, truncated: 19 pixels at size 32 and 9 at size 16.
    f.setPixelSize(int(size * 0.62));
    p.setFont(f);
    p.setPen(QColor(236, 240, 246));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name.left(1).toUpper());
    return img;
}

}  // namespace

QIcon moduleIcon(const ModuleIdentity& identity)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(paintIcon(identity.name, 32)));
    icon.addPixmap(QPixmap::fromImage(paintIcon(identity.name, 16)));
    return icon;
}

QImage toolboxBitmap(const ModuleIdentity& identity)
{
    QImage img(16, 15, QImage::Format_RGB888);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(0, 0, 128));
    // A one-pixel pen makes drawRect cover one pixel more than the given width and height, so this
    // fills 14 x 13 pixels, the rectangle the letter is centred in below, and leaves a one-pixel
    // grey margin.
    p.drawRect(1, 1, 13, 12);
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 1, 14, 13), Qt::AlignCenter, identity.name.left(1).toUpper());
    return img;
}

AboutBox::AboutBox(const ModuleIdentity& identity, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("1"));
    setWindowTitle(identity.aboutCaption());
    setFont(dialogFont());
    setFixedSize(dluToPixelsX(260), dluToPixelsY(55));

    auto* icon = new QLabel(this);
    icon->setPixmap(moduleIcon(identity).pixmap(32, 32));
    icon->move(dluToPixelsX(10), dluToPixelsY(10));
    icon->resize(32, 32);

    auto* line1 = new QLabel(identity.aboutVersionLine(), this);
    line1->setObjectName(QStringLiteral("aboutVersion"));
    line1->setGeometry(dluRect(40, 10, 170, 8));
    auto* line2 = new QLabel(identity.aboutSecondLine(), this);
    line2->setObjectName(QStringLiteral("aboutSecond"));
    line2->setGeometry(dluRect(40, 25, 170, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(dluRect(221, 7, 32, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// The page keeps a reference to the identity, so the identity must outlive the page.
PropertyPage::PropertyPage(const ModuleIdentity& identity, QWidget* parent, QSize sizeDlu, bool placeholder)
    : QWidget(parent), identity_(identity)
{
    setObjectName(QStringLiteral("200"));
    setWindowTitle(ModuleIdentity::pageCaption());
    setFont(dialogFont());
    setFixedSize(dluToPixelsX(sizeDlu.width()), dluToPixelsY(sizeDlu.height()));
    if (placeholder) {
        auto* text = new QLabel(
            QStringLiteral("The %1 has no properties to set on this page.").arg(identity.userTypeName()),
            this);
        text->setObjectName(QStringLiteral("placeholder"));
        // Seven units stay free on either side: a page 250 units wide gets a label of 236.
        text->setGeometry(dluRect(7, 25, sizeDlu.width() - 14, 8));
    }
}

void PropertyPage::loadFrom(const std::vector<ActiveXControl*>&) { }
void PropertyPage::applyTo(const std::vector<ActiveXControl*>&) { }

PropertySheet::PropertySheet(PropertyPage* page, std::vector<ActiveXControl*> controls, QWidget* parent)
    : QDialog(parent), page_(page), controls_(std::move(controls))
{
    // Reads the member, since the parameter was moved from above. With no controls the page's own
    // identity supplies the title.
    const QString name =
        controls_.empty() ? page->identity().userTypeName() : controls_.front()->identity().userTypeName();
    setWindowTitle(name + QStringLiteral(" Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    // The tab widget becomes the page's parent, so the page is destroyed with the sheet and the
    // caller must not delete it.
    tabs->addTab(page, page->caption());
    layout->addWidget(tabs);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);
    page->loadFrom(controls_);
    // Values are applied before the dialog closes. Cancel applies nothing, but it does not undo
    // what an earlier Apply has set.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        page_->applyTo(controls_);
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
            [this] { page_->applyTo(controls_); });
}

}  // namespace ax
