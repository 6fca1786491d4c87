#include "common/EtiquetteMesuree.h"
#include "common/Polices.h"

#include <QLabel>
#include <QWidgetItem>
#include <functional>
#include <gtest/gtest.h>

namespace fichier_EtiquetteMesureeTest {

namespace {

// What a layout takes of a label: its item's hints.
struct Tailles
{
    QSize hint, minimum, maximum;
    bool operator==(const Tailles &) const = default;
};

Tailles tailles(QLabel *l)
{
    const QWidgetItem item(l);
    return {item.sizeHint(), item.minimumSize(), item.maximumSize()};
}

void PrintTo(const Tailles &t, std::ostream *os)
{
    *os << t.hint.width() << "x" << t.hint.height() << " min " << t.minimum.width() << "x" << t.minimum.height();
}

} // namespace

// Labels sharing their measures lay out as plain labels would, whichever of
// them measured a text first: texts of any length, fixed-width labels of one
// line, a text of two lines, counts measured by their digits' width.
TEST(EtiquetteMesuree, laysOutAsAPlainLabelWhicheverLabelMeasuredFirst)
{
    struct Cas
    {
        const char *nom;
        int largeur_fixe; // 0: free
        bool chiffres;
        QStringList textes;
    };
    const QList<Cas> cas{
        {"libre", 0, false, {"", "Equipe n° 12", "<< >>", "Equipe n° 12", "une équipe au nom bien plus long"}},
        {"fixe", 120, false, {"A", "", "une équipe au nom bien plus long que la case", "A", "deux\nlignes", "é"}},
        {"compte", 0, true, {"Nombre de résultats attendus: 7", "Nombre de résultats attendus: 248",
                             "Nombre de résultats attendus: 1000", "Nombre de résultats attendus: 111"}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget parent;
        const auto mesures = nouvelles_mesures();
        QList<QLabel *> labels{new EtiquetteMesuree(&parent, mesures), new EtiquetteMesuree(&parent, mesures),
                               new QLabel(&parent)};
        for (QLabel *l : labels) {
            l->setFont(Polices::helvetica(12, true));
            l->setAlignment(Qt::AlignCenter);
            if (c.largeur_fixe)
                l->setFixedWidth(c.largeur_fixe);
            if (auto *m = dynamic_cast<EtiquetteMesuree *>(l); m && c.chiffres)
                m->mesure_par_chiffres_egaux();
        }
        for (const QString &texte : c.textes)
            for (int k : {0, 1}) {
                SCOPED_TRACE(texte.toStdString());
                labels[k]->setText(texte);
                labels[2]->setText(texte);
                EXPECT_EQ(tailles(labels[k]), tailles(labels[2]));
            }
    }
}

// A text measured for the first time gives the hints a plain label gives,
// whatever the label's shape: style-sheet border and padding, margin, indent,
// frame, alignment, minimum width, lines, rich text.
TEST(EtiquetteMesuree, aNewTextHasThePlainLabelsHints)
{
    struct Forme
    {
        const char *nom;
        std::function<void(QLabel *)> regle;
    };
    const QList<Forme> formes{
        {"nue", [](QLabel *) {}},
        {"feuille", [](QLabel *l) { l->setStyleSheet("color: #ffffff; background-color: #595959; border: 1px solid black; padding: 2px;"); }},
        {"marge", [](QLabel *l) { l->setMargin(3); }},
        {"retrait", [](QLabel *l) { l->setIndent(7); l->setAlignment(Qt::AlignRight | Qt::AlignTop); }},
        {"cadre", [](QLabel *l) { l->setFrameStyle(QFrame::Box | QFrame::Plain); l->setLineWidth(2); }},
        {"centre", [](QLabel *l) { l->setAlignment(Qt::AlignCenter); }},
        {"minimum", [](QLabel *l) { l->setMinimumWidth(90); }},
    };
    const QStringList textes{"Equipe n° 12", " NOM76, AUTRE76 ", "deux\nlignes", "<b>riche</b>", "&Alt", "é"};
    for (const Forme &f : formes)
        for (const QString &texte : textes) {
            SCOPED_TRACE(std::string(f.nom) + " " + texte.toStdString());
            QWidget parent;
            auto *mesuree = new EtiquetteMesuree(&parent, nouvelles_mesures());
            auto *simple = new QLabel(&parent);
            for (QLabel *l : {static_cast<QLabel *>(mesuree), simple}) {
                l->setFont(Polices::helvetica(11, false, true));
                f.regle(l);
                l->setText(texte);
            }
            EXPECT_EQ(mesuree->sizeHint(), simple->sizeHint());
            EXPECT_EQ(mesuree->minimumSizeHint(), simple->minimumSizeHint());
        }
}

} // namespace fichier_EtiquetteMesureeTest
