#include "common/EtiquetteMesuree.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <QTextDocument>
#include <array>

// Outside the unnamed namespace: MesuresEtiquettes, declared in the header,
// holds it.
// What a text label's size hints depend on: its text, format, font,
// alignment, wrapping, indent, margin and frame, its contents margins (where a
// style sheet's border and padding go) and its size bounds. Colours play no part.
struct CleMesureEtiquette
{
    QString texte;
    QFont police;
    std::array<int, 14> forme{};
    bool operator==(const CleMesureEtiquette &) const = default;
};

size_t qHash(const CleMesureEtiquette &c, size_t graine = 0)
{
    return qHashMulti(graine, c.texte, c.police, qHashRange(c.forme.begin(), c.forme.end()));
}

namespace {

// Whether `police` gives the ten digits one width, with no kerning between
// them: then any digit of a text may stand for another in its measure.
bool chiffres_egaux(const QFont &police)
{
    thread_local QHash<QString, bool> vus;
    const QString cle = police.key();
    if (const auto it = vus.constFind(cle); it != vus.constEnd())
        return *it;
    const QFontMetricsF fm(police);
    const qreal zeros = fm.horizontalAdvance(QString(10, QLatin1Char('0')));
    bool egaux = fm.horizontalAdvance(QStringLiteral("0123456789")) == zeros;
    for (char c = '1'; egaux && c <= '9'; ++c)
        egaux = fm.horizontalAdvance(QString(10, QLatin1Char(c))) == zeros;
    vus.insert(cle, egaux);
    return egaux;
}

// The key of any one-line text of a fixed-width label: a line break, which no
// one-line text is.
const QString UNE_LIGNE = QStringLiteral("\n");

} // namespace

struct MesuresEtiquettes
{
    QHash<CleMesureEtiquette, std::pair<QSize, QSize>> faites; // sizeHint(), minimumSizeHint()
};

std::shared_ptr<MesuresEtiquettes> nouvelles_mesures() { return std::make_shared<MesuresEtiquettes>(); }

EtiquetteMesuree::EtiquetteMesuree(QWidget *parent, std::shared_ptr<MesuresEtiquettes> mesures)
    : QLabel(parent), m_mesures(std::move(mesures))
{
}

QSize EtiquetteMesuree::sizeHint() const { return mesure().first; }

QSize EtiquetteMesuree::minimumSizeHint() const { return mesure().second; }

const std::pair<QSize, QSize> &EtiquetteMesuree::mesure() const
{
    ensurePolished();
    const QMargins m = contentsMargins();
    QString texte = text();
    if (m_chiffres_egaux && chiffres_egaux(font()))
        for (QChar &c : texte)
            if (c.isDigit())
                c = QLatin1Char('0');
    const bool une_ligne = minimumWidth() == maximumWidth() && !wordWrap() && !texte.contains(QLatin1Char('\n'))
                           && (textFormat() == Qt::PlainText
                               || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(texte)));
    CleMesureEtiquette cle{une_ligne && !texte.isEmpty() ? UNE_LIGNE : texte,
                           font(),
                           {int(alignment()), int(textFormat()), int(wordWrap()), indent(), margin(), frameWidth(),
                            int(layoutDirection()), m.left(), m.top(), m.right(), m.bottom(), minimumWidth(),
                            maximumWidth(), minimumHeight()}};
    auto &faites = m_mesures->faites;
    auto it = faites.constFind(cle);
    if (it == faites.constEnd()) {
        // A bound on what a long session keeps: the texts come back.
        if (faites.size() > 4096)
            faites.clear();
        it = faites.insert(std::move(cle), mesure_neuve());
    }
    return *it;
}

std::pair<QSize, QSize> EtiquetteMesuree::mesure_neuve() const
{
    // QLabel lays a text out three times to measure it (its size hint, the
    // height of one line and the narrowest width), and a plain text that is
    // not wrapped comes out the same each time: it is laid out once here, as
    // QLabel does it.
    const QString t = text();
    const bool simple = !t.isEmpty() && pixmap().isNull() && !wordWrap() && !buddy() && focusPolicy() == Qt::NoFocus
                        && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
                        && (textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(t)));
#if QT_CONFIG(movie)
    if (!simple || movie())
#else
    if (!simple)
#endif
        return {QLabel::sizeHint(), QLabel::minimumSizeHint()};
    const QFontMetrics fm = fontMetrics();
    const int align = int(QStyle::visualAlignment(t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment()));
    int hextra = 2 * margin();
    int vextra = hextra;
    int retrait = indent();
    if (retrait < 0 && frameWidth())
        retrait = fm.horizontalAdvance(QLatin1Char('x')) - margin() * 2;
    if (retrait > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += retrait;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += retrait;
    }
    const QMargins cm = contentsMargins();
    const int w = (minimumWidth() > 0 ? minimumWidth() : 2000) - hextra - cm.left() - cm.right();
    const QRect br = fm.boundingRect(0, 0, w, 2000, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), t);
    const QSize taille = QSize(br.width() + hextra + cm.left() + cm.right(), br.height() + vextra + cm.top() + cm.bottom())
                             .expandedTo(minimumSize());
    return {taille, taille};
}
