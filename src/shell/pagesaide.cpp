#include "shell/pagesaide.h"

#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Polices.h"
#include "shell/pagesaide_styles.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QTextDocument>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

// Hides the page at a left click on it.
class FiltreClic : public QObject
{
public:
    explicit FiltreClic(PageAide *page) : m_page(page) {}

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_page->eteint_txt_aide();
            return true;
        }
        return QObject::eventFilter(objet, event);
    }

private:
    PageAide *m_page;
};

namespace {

QFont police_page() { return Polices::police(QStringLiteral("Times New Roman"), 12); }

void fond_page(QTextEdit *txt, const QString &couleur)
{
    txt->setStyleSheet(QStringLiteral("QTextEdit { %1 border: 3px solid %2; }")
                           .arg(style_couleurs(QStringLiteral("grey2"), couleur), hex_x11(QStringLiteral("grey50"))));
}

// Gives the style of `zone` to its characters.
void applique(QTextEdit *txt, const pagesaide_styles::Zone &zone)
{
    const pagesaide_styles::Style &style = pagesaide_styles::styles().at(zone.style);
    QTextCharFormat f;
    f.setForeground(Couleurs::couleurX11(style.couleur));
    f.setFont(Polices::police(style.police, style.taille, style.gras));
    QTextCursor c(txt->document());
    c.setPosition(zone.debut);
    c.setPosition(zone.debut + zone.longueur, QTextCursor::KeepAnchor);
    c.setCharFormat(f);
}

} // namespace

PageAide::PageAide(QWidget *root, const QString &coul_root, const QList<QPair<QString, QString>> &dico_tag_couleur,
                   int x_root, int y_root, const QString &contenu_texte, int largeur, int hauteur,
                   const QString &glissiere, const QString &titre_aide)
    : m_root(root)
    , m_coul_root(coul_root)
    , m_dico_tag_couleur(dico_tag_couleur)
    , m_x_root(x_root)
    , m_y_root(y_root)
    , m_contenu_texte(contenu_texte)
    , m_largeur(largeur)
    , m_hauteur(hauteur)
    , m_glissiere(glissiere)
    , m_titre_aide(titre_aide)
{
}

PageAide::~PageAide()
{
    // The text box belongs to root; it must not call a filter that is gone.
    if (m_txt_aide)
        m_txt_aide->viewport()->removeEventFilter(m_filtre);
    delete m_filtre;
}

QTextEdit *PageAide::allume_txt_aide()
{
    if (m_txt_aide && m_txt_aide->isVisible())
        m_txt_aide->hide();
    if (!m_txt_aide)
        construction_txt_aide();
    if (!m_txt_aide)
        return nullptr;
    // Within root, even when the page grew for its text.
    int x = m_x_root;
    int y = m_y_root;
    if (m_root) {
        x = std::max(0, std::min(x, m_root->width() - m_txt_aide->width()));
        y = std::max(0, std::min(y, m_root->height() - m_txt_aide->height()));
    }
    m_txt_aide->move(x, y);
    fond_page(m_txt_aide, QStringLiteral("white"));
    m_txt_aide->show();
    m_txt_aide->raise();
    return m_txt_aide;
}

void PageAide::eteint_txt_aide()
{
    if (m_txt_aide && m_txt_aide->isVisible())
        m_txt_aide->hide();
}

QTextEdit *PageAide::construction_txt_aide()
{
    if (!m_root)
        return nullptr;
    auto *txt = new QTextEdit(m_root);
    txt->setObjectName(QStringLiteral("txt_aide"));
    txt->hide();
    txt->setReadOnly(true);
    txt->setTextInteractionFlags(Qt::NoTextInteraction);
    txt->setLineWrapMode(QTextEdit::NoWrap);
    txt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fond_page(txt, QStringLiteral("ivory"));
    initialisation_tag_txt_aide(txt);
    // The page has the size asked for, in characters and lines of its font,
    // or more when its text needs more (coloured words are bigger and bold):
    // a line is never cut, and the last one ("Clic pour fermer") is seen.
    const QFontMetrics fm(police_page());
    const QSizeF texte = txt->document()->size();
    const int cadre = 2 * 3 + 2;
    QSize taille(std::max(largeur_caracteres(police_page(), m_largeur) + 2 * 3 + 8, int(std::ceil(texte.width())) + cadre),
                 std::max(fm.lineSpacing() * m_hauteur + 2 * 3 + 8, int(std::ceil(texte.height())) + cadre));
    txt->setFixedSize(taille);
    txt->viewport()->setCursor(Qt::ArrowCursor);
    if (!m_filtre)
        m_filtre = new FiltreClic(this);
    txt->viewport()->installEventFilter(m_filtre);
    m_txt_aide = txt;
    return txt;
}

void PageAide::initialisation_tag_txt_aide(QTextEdit *txt_aide)
{
    txt_aide->setFont(police_page());
    txt_aide->setPlainText(m_contenu_texte);
    QTextCursor tout(txt_aide->document());
    tout.select(QTextCursor::Document);
    QTextCharFormat ordinaire;
    ordinaire.setFont(police_page());
    ordinaire.setForeground(Couleurs::couleurX11(QStringLiteral("grey2")));
    tout.setCharFormat(ordinaire);
    // The styles decide between overlapping words, so the words are styled
    // all together rather than one after the other.
    for (const pagesaide_styles::Zone &zone : pagesaide_styles::zones(m_contenu_texte, m_dico_tag_couleur))
        applique(txt_aide, zone);
}

void PageAide::colore_txt_aide(QTextEdit *txt_aide, const QString &mot, const QString &nom_style)
{
    if (!txt_aide)
        return;
    for (const pagesaide_styles::Zone &zone : pagesaide_styles::zones(txt_aide->toPlainText(), {{mot, nom_style}}))
        applique(txt_aide, zone);
}
