/*
 * Prints pool scorecards: one card per team of the first pool round, with three cards side by side
 * on each landscape sheet. calcul_list_data_Carton reads the player dictionary, builds and sorts
 * the cards, and deals them into stacks A, B and C. commandement then prints sheet k from card k
 * of each stack. dessine_carton draws one card in points, placing it by millimetre offsets through
 * mm().
 */
#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Imprime_CartonPoules_avec_traits_vierge {

namespace {

// Points in one millimetre of the card layout.
constexpr double CO = 267.0 / 94.0;
// The stack reference stands above the cards, from the layout's top edge
// (the sheet's margin) down; the cards end at the layout's foot.
constexpr double HAUT_REFERENCE = 1;
// This is in points, not millimetres: dessine_carton adds it as it stands.
constexpr double HAUT = 10.5;       // top edge of the cards
// 89 mm is about 252.8 points; commandement spaces the cards by this width plus 28 points.
constexpr double LARGEUR = 89 * CO; // of a card
// Radius of the drawn circles, in points.
constexpr double RAYON = 17;
const QString IMPAIR = QStringLiteral("IMPAIR");
const QString DICO = QStringLiteral("dico_nom__licence_club_numcomite_numclub.pickle");

// Converts millimetres to points, e.g. mm(94) = 267.
double mm(double v)
{
    return v * CO;
}

// Indices of a Carton's fields. NB, the field count, sizes the blank cards.
enum Champ { NOM_OU_NUM, NUM_OU_NOM, I_A, I_B, P_A, P_B, JEU_I, JEU_P, POULE, CLUB, NB };

QString champ(const datac &l, int i)
{
    return l.value(i).trimmed();
}

// The lane after `jeu` when it is a number; the text itself otherwise.
QString jeu_suivant(const QString &jeu)
{
    bool ok = false;
    const int n = jeu.toInt(&ok);
    // E.g. "7" gives "8"; a text such as IMPAIR comes back unchanged.
    return ok ? QString::number(n + 1) : jeu;
}

void cercle(DocumentImprimante &doc, QPointF centre, double rayon)
{
    auto point = [&](int degre) {
        const double a = degre * std::numbers::pi / 180;
        return QPointF(centre.x() + rayon * std::cos(a), centre.y() + rayon * std::sin(a));
    };
    // Draws 360 chords, from each whole degree to the next; with y growing downwards the angle
    // turns clockwise on the page.
    for (int d = 0; d < 360; ++d)
        doc.line(point(d), point(d + 1));
}

// A label centred on x, estimated `largeur` points wide, in its box that ends at `fin`.
void centre(DocumentImprimante &doc, double x, double y, double largeur, const QString &texte, double fin)
{
    // The box starts at the estimated left edge and its width runs from there to fin: x 100,
    // largeur 20 and fin 150 give corner 90 and width 60.
    doc.text({x - largeur / 2, y}, fin - (x - largeur / 2), texte);
}

const QStringList RANGS = {QStringLiteral("1ère"), QStringLiteral("Cadrage"), QStringLiteral("1/64"),
                           QStringLiteral("1/32"), QStringLiteral("1/16"),    QStringLiteral("1/8"),
                           QStringLiteral("1/4"),  QStringLiteral("1/2"),     QStringLiteral("Finale")};
// Indent of each RANGS label in its cell, in millimetres, one entry per label.
const double X_RANGS[9] = {5.25, 2.5, 5.5, 5.5, 5.5, 6.25, 6.25, 6.25, 4};

} // namespace

Arguments arguments_du_concours(const QString &path_concours, const ligne_datac &ligne_A, const QStringList &titres_A,
                                const QString &dedicace)
{
    if (ligne_A.isEmpty() || ligne_A.first().isEmpty() || ligne_A.first().size() % 2 != 0)
        throw CarreauError(QStringLiteral("Les parties de poules ne sont pas complètes : "
                                          "les cartons ne peuvent pas être imprimés."));
    Arguments a;
    a.path_concours = path_concours;
    a.datac_partie_0 = ligne_A.first();
    a.motif = dedicace;
    a.nbParties = int(ligne_A.size());
    // Only the titles of rounds present in line A are searched for a cadrage.
    a.cadrage = titres_A.mid(0, ligne_A.size()).contains(QStringLiteral("Cadrage")) ? QStringLiteral("oui")
                                                                                    : QStringLiteral("non");
    return a;
}

Init_imprimante::Init_imprimante(Arguments arguments) : m_a(std::move(arguments)) {}

QCborMap Init_imprimante::recupere_dico_nom__licence_club_numcomite_numclub() const
{
    return ValueFile::read(cheminJoint(m_a.path_concours, DICO)).toMap();
}

QString Init_imprimante::club(const QCborMap &dico, const QString &nom) const
{
    const QStringList joueur = ValueFile::toStringList(dico.value(nom));
    // A name missing from the dictionary, or having fewer than five entries, gets no club.
    if (joueur.size() < 5)
        return QString();
    // E.g. entries [.., .., "C", "D", "E"] give "D/C". An empty fifth entry puts dashes in place
    // of the fourth.
    if (!joueur[4].isEmpty())
        return joueur[3] + QLatin1Char('/') + joueur[2];
    return QStringLiteral("-------/") + joueur[2];
}

Piles Init_imprimante::calcul_list_data_Carton() const
{
    const QCborMap dico = recupere_dico_nom__licence_club_numcomite_numclub();
    const tour_datac &lignes = m_a.datac_partie_0;
    const bool par_nom = m_a.classement == QLatin1String("par_nom");
    QList<Carton> cartons;
    for (int y = 0; y < lignes.size(); ++y) {
        const datac &l = lignes[y];
        const datac &I = lignes[y % 2 == 0 ? y : y - 1];
        const datac &P = lignes.value(y % 2 == 0 ? y + 1 : y);
        const Carton commun = {QString(), QString(), champ(I, champ::numEqA), champ(I, champ::numEqB),
                               champ(P, champ::numEqA), champ(P, champ::numEqB), champ(I, champ::jeu),
                               champ(P, champ::jeu), champ(l, champ::numPoule), QString()};
        auto carton = [&](int num, int nom) {
            Carton c = commun;
            const QString numero = champ(l, num);
            const QString joueur = champ(l, nom);
            // par_nom puts the name in field 0, which the sort then orders by; dessine_carton
            // swaps the two fields back.
            c[NOM_OU_NUM] = par_nom ? joueur : numero;
            c[NUM_OU_NOM] = par_nom ? numero : joueur;
            c[CLUB] = numero.isEmpty() ? QString() : club(dico, joueur);
            cartons.append(c);
        };
        carton(champ::numEqA, champ::nom1A);
        // The bye has no card: the draw marks it by its team number.
        if (!est_IMPAIR(l))
            carton(champ::numEqB, champ::nom1B);
    }
    // Descending: the last stack dealt (A) holds the first cards.
    std::sort(cartons.begin(), cartons.end(), [par_nom](const Carton &a, const Carton &b) {
        // Orders by team number, descending, with non-numeric numbers counting as 0. Equal numbers
        // fall back to the remaining fields, compared as lists.
        if (!par_nom) {
            const int na = a[NOM_OU_NUM].toInt();
            const int nb = b[NOM_OU_NUM].toInt();
            if (na != nb)
                return na > nb;
            return a.mid(1) > b.mid(1);
        }
        return a > b;
    });
    // Blanks go to the front, which is where stack C is cut from.
    for (int k = 0; k < m_a.cartons_vierges; ++k)
        cartons.prepend(Carton(NB, QString()));
    // Stack size is rounded up, and the front is padded with blanks to fill three stacks. For
    // example, 7 cards and no blanks give x = 3 and two prepended blanks; C takes items 0-2, B
    // 3-5, and A 6-8, which are the lowest sorted cards.
    const qsizetype x = (cartons.size() + 2) / 3;
    while (cartons.size() < 3 * x)
        cartons.prepend(Carton(NB, QString()));
    return {cartons.mid(2 * x, x), cartons.mid(x, x), cartons.mid(0, x)};
}

QList<bool> Init_imprimante::rangs_barres() const
{
    const bool cadrage = m_a.cadrage == QLatin1String("oui");
    // Of the seven rows from 1/64 to Finale, the last `ouverts` stay open. Eight rounds without a
    // cadrage give 4, so 1/64, 1/32 and 1/16 are struck; with a cadrage, eight rounds give 3.
    const int ouverts = m_a.nbParties - (cadrage ? 5 : 4);
    // The 1ère row is never struck, and the Cadrage row only when there is none. The list has nine
    // entries, one per RANGS row, and dessine_carton indexes every one.
    QList<bool> barres = {false, !cadrage};
    for (int k = 0; k < 7; ++k)
        barres.append(k < 7 - ouverts);
    return barres;
}

OptionsDocument Init_imprimante::options() const
{
    OptionsDocument o;
    o.orientation = 2;
    o.epaisseur_trait = 10;
    o.rectangle_deux_coins = true;
    o.gras_par_defaut = false;
    o.texte_au_point_entier = true;
    return o;
}

void Init_imprimante::commandement(const FabriqueDocument &fabrique) const
{
    const Piles piles = calcul_list_data_Carton();
    // All three stacks have the same size; zero means no card and no job.
    const qsizetype x = piles.A.size();
    if (x == 0)
        return;
    const double gauches[3] = {8, 8 + LARGEUR + 28, 8 + 2 * LARGEUR + 56};
    imprime_document(fabrique, options(), QStringLiteral("Black"), [&](DocumentImprimante &doc) {
        for (qsizetype k = 0; k < x; ++k) {
            // Sheets count down, so reference 1 of each stack sits on the last sheet, with that
            // stack's lowest sorted card.
            const QString numero = QString::number(x - k);
            const QList<Carton> *pile[3] = {&piles.A, &piles.B, &piles.C};
            for (int p = 0; p < 3; ++p) {
                // nbParties 100 suppresses the stack reference; otherwise it reads e.g. "B 3".
                const QString reference = m_a.nbParties == 100 ? QString() : QStringLiteral("ABC")[p] + QLatin1Char(' ') + numero;
                dessine_carton(doc, gauches[p], pile[p]->at(k), reference);
            }
            doc.end_page();
        }
    });
}

void Init_imprimante::dessine_carton(DocumentImprimante &doc, double X, const Carton &c, const QString &reference) const
{
    const QString courier = QStringLiteral("courier");
    const QString arial = QStringLiteral("arial");
    const double T = HAUT;
    // Converts millimetres on the card to page points, from its top-left corner.
    auto at = [&](double x, double y) { return QPointF(X + mm(x), T + mm(y)); };
    // Texts of the card stand in it, 2 mm inside its right side, or in their cell.
    const double droite = X + LARGEUR - mm(2);
    auto jusqua = [&](QPointF coin, double fin) { return fin - coin.x(); };
    const bool par_nom = m_a.classement == QLatin1String("par_nom");
    const QString numero = par_nom ? c[NUM_OU_NOM] : c[NOM_OU_NUM];
    const QString nom = par_nom ? c[NOM_OU_NUM] : c[NUM_OU_NOM];
    // A bye shows as IMPAIR in team B of game P. With barrage_jeux_PAIRS, the barrage then moves
    // to the lane after game I's.
    const bool bye = c[P_B] == IMPAIR;
    const bool bye_barrage = bye && m_a.barrage_jeux_PAIRS;

    // Frame and the rule under every row.
    doc.rectangle({X, T, X + LARGEUR, T + mm(199)});
    for (double bas : {6, 30, 38, 102, 118, 127, 136, 145, 154, 163, 172, 181, 190, 199})
        doc.line(at(0, bas), at(89, bas));

    // Heading rows.
    doc.setfont(courier, 10, true);
    doc.text(at(2, 1), jusqua(at(2, 1), droite), m_a.motif);
    doc.setfont(arial, 18, true);
    doc.text(at(2, 8), jusqua(at(2, 8), droite), QStringLiteral("Equipe N° %1").arg(numero));
    doc.setfont(courier, 10, true);
    doc.text(at(2, 17), jusqua(at(2, 17), droite), QStringLiteral("Nom: %1").arg(nom));
    doc.setfont(arial, 10, true);
    doc.text(at(2, 24.5), jusqua(at(2, 24.5), droite), QStringLiteral("Club: %1").arg(c[CLUB]));
    doc.setfont(courier, 12, true);
    doc.text(at(2, 31.5), mm(45), QStringLiteral("Poule N°:  %1").arg(c[POULE]));
    doc.text(at(47, 31.5), mm(21), QStringLiteral("Ter."));
    doc.text(at(68, 31.5), jusqua(at(68, 31.5), droite),
             QStringLiteral("%1 - %2").arg(c[JEU_I], bye_barrage ? jeu_suivant(c[JEU_I]) : c[JEU_P]));

    // The pool bracket.
    doc.setfont(courier, 10, true);
    // Label widths are estimated at 2 mm per character plus one, since centre() measures nothing.
    centre(doc, X + mm(20), T + mm(40.5), mm(2) * (c[JEU_I].size() + 1), QStringLiteral("T%1").arg(c[JEU_I]), droite);
    centre(doc, X + mm(20) + (bye ? 12 : 0), T + mm(59.5), mm(2) * (c[JEU_P].size() + 1),
           QStringLiteral("T%1").arg(c[JEU_P]), droite);
    // Two pairs of 15 x 12 mm boxes: game I's teams at 45 mm, game P's at 64 mm.
    for (double y : {45.0, 64.0}) {
        doc.rectangle({X + mm(5), T + mm(y), X + mm(20), T + mm(y + 12)});
        doc.rectangle({X + mm(20), T + mm(y), X + mm(35), T + mm(y + 12)});
    }
    doc.setfont(courier, 12, true);
    // Team numbers are estimated at 2.5 mm per character, and each box ends at its cell's right
    // side.
    centre(doc, X + mm(12.5), T + mm(49), mm(2.5) * c[I_A].size(), c[I_A], X + mm(20));
    centre(doc, X + mm(27.5), T + mm(49), mm(2.5) * c[I_B].size(), c[I_B], X + mm(35));
    centre(doc, X + mm(12.5), T + mm(68), mm(2.5) * c[P_A].size(), c[P_A], X + mm(20));
    centre(doc, X + mm(27.5) + (bye ? 4 : 0), T + mm(68), mm(2.5) * c[P_B].size(), c[P_B], X + mm(35));

    doc.setfont(courier, 10, true);
    centre(doc, X + mm(57.5), T + mm(40.5), mm(2) * c[JEU_I].size() + mm(19),
           QStringLiteral("Gagnants T%1").arg(c[JEU_I]), droite);
    const QPointF gagnants = at(50, 52);
    cercle(doc, gagnants, RAYON);
    cercle(doc, gagnants + QPointF(44, 0), RAYON);
    // With the barrage after a bye, game P's team A goes in the second winners' circle, 7 points
    // above its centre. It is shifted left by 2, 6 or 10 points for up to one, two or more
    // characters, and the size-10 font comes back afterwards.
    if (bye_barrage) {
        doc.setfont(courier, 12, true);
        const qsizetype n = c[P_A].size();
        const QPointF coin(gagnants.x() + 44 - (n <= 1 ? 2 : n == 2 ? 6 : 10), gagnants.y() - 7);
        doc.text(coin, jusqua(coin, gagnants.x() + 44 + RAYON), c[P_A]);
        doc.setfont(courier, 10, true);
    }
    centre(doc, X + mm(20) + (bye_barrage ? 13 : 0), T + mm(80), mm(2) * c[JEU_P].size() + mm(16),
           QStringLiteral("Perdants T%1").arg(c[JEU_P]), droite);
    cercle(doc, at(12.5, 91), RAYON);
    cercle(doc, at(12.5, 91) + QPointF(44, 0), RAYON);
    cercle(doc, at(80, 62), RAYON);
    cercle(doc, at(80, 62) + QPointF(0, 39), RAYON);
    // The barrage lane is game I's unless barrage_jeux_PAIRS moves it to game P's. After a bye it
    // is the lane after game I's, with the label moved 5 points right.
    QString jeu_barrage = c[JEU_I];
    double decale = 0;
    if (m_a.barrage_jeux_PAIRS) {
        jeu_barrage = bye ? jeu_suivant(c[JEU_I]) : c[JEU_P];
        decale = bye ? 5 : 0;
    }
    centre(doc, X + mm(57.5) + decale, T + mm(80), mm(2) * jeu_barrage.size() + mm(16),
           QStringLiteral("Barrage T%1").arg(jeu_barrage), droite);
    doc.rectangle({X + mm(42.5), T + mm(84.8), X + mm(57.5), T + mm(96.8)});
    doc.rectangle({X + mm(57.5), T + mm(84.8), X + mm(72.5), T + mm(96.8)});

    // The results grid.
    doc.line(at(44, 110), at(71, 110));
    // Column rules run from 102 mm to the foot, except at 59 mm. That rule only splits the
    // Adversaire column below its 110 mm half-rule into N° and Pts.
    for (double x : {16, 32, 44, 59, 71, 89})
        doc.line(at(x, x == 59 ? 110 : 102), at(x, 199));
    doc.setfont(courier, 8, true);
    // Each title from its place to the rule that ends its column, in mm.
    struct TitreCarton
    {
        double x, y, fin;
        QString titre;
    };
    const QList<TitreCarton> titres = {
        {4.25, 109.2, 16, QStringLiteral("Partie")},     {19.5, 109.2, 32, QStringLiteral("Terrain")},
        {36, 109.2, 44, QStringLiteral("Pts")},          {75.25, 109.2, 89, QStringLiteral("Horaire")},
        {50.5, 104.2, 71, QStringLiteral("Adversaire")}, {50.25, 112.2, 59, QStringLiteral("N°")},
        {63, 112.2, 71, QStringLiteral("Pts")}};
    for (const TitreCarton &t : titres)
        doc.text(at(t.x, t.y), mm(t.fin - t.x), t.titre);
    const QList<bool> barres = rangs_barres();
    for (int r = 0; r < RANGS.size(); ++r) {
        // Rows are 9 mm apart, and each label sits 2.5 mm under its row's top rule at 118 + 9r mm.
        const QPointF label = at(X_RANGS[r], 120.5 + 9 * r);
        doc.text(label, jusqua(label, X + mm(16)), RANGS[r]);
        if (barres[r])
            for (double d : {4, 6, 8})
                doc.line({X + mm(16), label.y() + d}, {X + LARGEUR, label.y() + d});
    }

    // The reference sits in the last 26 points of the card's width, above its top edge.
    if (!reference.isEmpty())
        doc.text({X + LARGEUR - 26, HAUT_REFERENCE}, 26, reference);
}

} // namespace Imprime_CartonPoules_avec_traits_vierge
