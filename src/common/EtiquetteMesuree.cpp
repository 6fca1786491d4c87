#include "common/EtiquetteMesuree.h"

#include <QHash>
#include <QTextDocument>
#include <array>

namespace {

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

// Stands for any one-line text of a fixed-width label: no text holds a line
// break and is of one line.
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
    const QString texte = text();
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
        it = faites.insert(std::move(cle), {QLabel::sizeHint(), QLabel::minimumSizeHint()});
    }
    return *it;
}
