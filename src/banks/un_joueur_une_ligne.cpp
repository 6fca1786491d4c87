#include "banks/un_joueur_une_ligne.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "common/Erreur.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace un_joueur_une_ligne {

namespace {

// How many lines a refusal names.
constexpr int UNE_LIGNE_NOMMEES = 10;
// The longest name a designation quotes whole.
constexpr int NOM_CITE_MAX = 40;

} // namespace

QString cle_joueur(QStringView licence, QStringView nom, QStringView prenom)
{
    QString cle = licence_deja_en_forme(licence) ? licence.toString() : licence_en_forme(licence.toString());
    if (cle.isEmpty())
        return QString();
    // On base letters, as searches compare names: a name an earlier version
    // stored with SS for ß, or without its accents, is the same name. The
    // name and first name as every screen shows them, joined by a blank, so
    // that a registration's one text of both is keyed alike.
    cle.append(QChar(0));
    ajoute_cle_recherche(cle, nom.trimmed());
    prenom = prenom.trimmed();
    if (!prenom.isEmpty()) {
        cle.append(u' ');
        ajoute_cle_recherche(cle, prenom);
    }
    return cle;
}

QString cle_joueur(const lineAdherent &ligne)
{
    return cle_joueur(ligne.valeur(champ_adherent::Licence), ligne.valeur(champ_adherent::nom),
                      ligne.valeur(champ_adherent::prenom));
}

bool meme_joueur(const lineAdherent &a, const lineAdherent &b)
{
    const QString cle = cle_joueur(a);
    return !cle.isEmpty() && cle == cle_joueur(b);
}

bool meme_nom_de_joueur(QStringView a, QStringView b)
{
    const QStringView x = a.trimmed();
    const QStringView y = b.trimmed();
    if (x == y)
        return true;
    // A text of marks or signs alone has no key, and names nobody.
    const QString cle = cle_recherche(y.toString()).trimmed();
    return !cle.isEmpty() && a_pour_cle(x, cle);
}

lineAdherent fusionne(const lineAdherent &avant, const lineAdherent &plus_tard)
{
    lineAdherent une = plus_tard;
    une.etend(avant.taille());
    for (int i = 0; i < avant.taille(); ++i) {
        if (!une.valeur(i).trimmed().isEmpty() || avant.valeur(i).trimmed().isEmpty())
            continue;
        if (avant.estEntier(i))
            une.metEntier(i, *avant.entier(i));
        else
            une.met(i, avant.valeur(i));
    }
    return une;
}

QStringList fusionne_repetitions(banque_adherents &banque)
{
    const QList<int> remplacees = lignes_remplacees(banque);
    if (remplacees.isEmpty())
        return {};
    // Each replaced line is carried into the next line of its player, in
    // order, so that his last line ends holding every filled field.
    QHash<QString, int> suivante;
    QHash<int, int> vers;
    for (int r = int(remplacees.size()) - 1, i = int(banque.size()) - 1; i >= 0 && r >= 0; --i) {
        const QString cle = cle_joueur(banque.at(i));
        if (cle.isEmpty())
            continue;
        if (remplacees.at(r) == i) {
            --r;
            vers.insert(i, suivante.value(cle));
        }
        suivante.insert(cle, i);
    }
    for (const int i : remplacees)
        banque[vers.value(i)] = fusionne(banque.at(i), banque.at(vers.value(i)));
    // Each player is named once, by the line that now holds him.
    QStringList qui;
    QSet<int> nommes;
    for (const int i : remplacees) {
        int garde = vers.value(i);
        while (vers.contains(garde))
            garde = vers.value(garde);
        if (!nommes.contains(garde)) {
            nommes.insert(garde);
            qui.append(designation(banque.at(garde)));
        }
    }
    banque_adherents gardees;
    gardees.reserve(banque.size() - remplacees.size());
    for (int i = 0, r = 0; i < banque.size(); ++i) {
        if (r < remplacees.size() && remplacees.at(r) == i) {
            ++r;
            continue;
        }
        gardees.append(std::move(banque[i]));
    }
    banque = std::move(gardees);
    return qui;
}

bool nom_lisible(const lineAdherent &ligne)
{
    const QString prenom = ligne.valeur(champ_adherent::prenom);
    return ::nom_lisible(ligne.valeur(champ_adherent::nom)) && (::nom_lisible(prenom) || nom_sous_la_regle(prenom).isEmpty());
}

QString designation(const lineAdherent &ligne)
{
    const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
    QString nom = nom_sous_la_regle(cle_nom_prenom_nette(ligne));
    if (nom.size() > NOM_CITE_MAX)
        nom = nom.left(NOM_CITE_MAX - 1) + u'…';
    return (licence.isEmpty() ? QStringLiteral("sans licence") : QStringLiteral("licence %1").arg(licence))
        + (nom.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nom));
}

QString cites(const QStringList &qui, int nb)
{
    if (qui.size() <= nb)
        return qui.join(QStringLiteral(", "));
    return qui.first(nb).join(QStringLiteral(", ")) + QStringLiteral(" et %1 autres").arg(qui.size() - nb);
}

QString note_lignes(const QString &modele, const QStringList &qui, int nb)
{
    return modele.arg(QString::number(qui.size()), cites(qui, nb));
}

QList<int> lignes_remplacees(const banque_adherents &banque)
{
    // The licences first, quickly: only the lines of a licence that repeats
    // are compared by their names.
    const auto licence_de = [](const lineAdherent &ligne) {
        const QString licence = ligne.valeur(champ_adherent::Licence);
        return licence.isEmpty() || licence_deja_en_forme(licence) ? licence : licence_en_forme(licence);
    };
    QList<QString> licences;
    licences.reserve(banque.size());
    QHash<QString, int> nb_par_licence;
    nb_par_licence.reserve(banque.size());
    for (const lineAdherent &ligne : banque) {
        licences.append(licence_de(ligne));
        if (!licences.last().isEmpty())
            ++nb_par_licence[licences.last()];
    }
    QHash<QString, int> derniere;
    QList<int> remplacees;
    for (int i = 0; i < banque.size(); ++i) {
        const QString &licence = licences.at(i);
        if (licence.isEmpty() || nb_par_licence.value(licence) < 2)
            continue;
        const QString cle = cle_joueur(banque.at(i));
        if (const auto avant = derniere.find(cle); avant != derniere.end()) {
            remplacees.append(*avant);
            *avant = i;
        } else {
            derniere.insert(cle, i);
        }
    }
    std::sort(remplacees.begin(), remplacees.end());
    return remplacees;
}

QString refus(const banque_adherents &banque)
{
    // Names are refused where they are typed or brought in (the entry, the
    // grid, the import, the restore, the registrations): a stored player,
    // whatever his name, stays a player, and what a start leaves in the bank
    // can always be saved again.
    QStringList doubles;
    for (const int i : lignes_remplacees(banque))
        doubles.append(QStringLiteral("ligne %1 (%2)").arg(i + 1).arg(designation(banque.at(i))));
    if (doubles.isEmpty())
        return QString();
    return QStringLiteral("La banque locale n'est pas enregistrée. Un joueur (sa licence et son nom) n'a qu'une ligne : "
                          "%1 en répète une autre.")
        .arg(cites(doubles, UNE_LIGNE_NOMMEES));
}

void verifie(const banque_adherents &banque)
{
    if (const QString r = refus(banque); !r.isEmpty())
        throw CarreauError(r);
}

} // namespace un_joueur_une_ligne
