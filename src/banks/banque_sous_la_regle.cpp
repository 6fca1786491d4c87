#include "banks/banque_sous_la_regle.h"

#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/index_noms.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

namespace banque_sous_la_regle {

namespace {

bool ligne_sous_la_regle(lineAdherent &ligne)
{
    bool change = false;
    for (int i = 0; i < ligne.taille(); ++i) {
        if (ligne.estEntier(i))
            continue;
        const QString v = ligne.valeur(i);
        if (!texte_net(v)) {
            ligne.met(i, texte_pour_banque(v));
            change = true;
        }
    }
    return change;
}

// The lookup file at `chemin` under the rule, added to `ecriture` when it
// changed; a missing file is left missing.
void ajoute_dico_sous_la_regle(EcrituresAtomiques &ecriture, const QString &chemin)
{
    if (!ValueFile::exists(chemin))
        return;
    dico_adherents dico = lecture_dico_adherents(chemin);
    if (!met_sous_la_regle(dico))
        return;
    ecriture.ajoute(chemin, [dico](QIODevice &fichier) { ecrit_cbor_dico(fichier, dico); });
}

} // namespace

QStringList met_sous_la_regle(banque_adherents &banque)
{
    QStringList changes;
    for (lineAdherent &ligne : banque)
        if (ligne_sous_la_regle(ligne))
            changes.append(cle_nom_prenom_nette(ligne).trimmed());
    return changes;
}

bool met_sous_la_regle(dico_adherents &dico)
{
    bool change = false;
    dico_adherents nouveau;
    nouveau.reserve(dico.size());
    for (auto it = dico.begin(); it != dico.end(); ++it) {
        lineAdherent ligne = it.value();
        change = ligne_sous_la_regle(ligne) || change;
        const QString cle = texte_net(it.key()) ? it.key() : texte_pour_banque(it.key());
        change = change || cle != it.key();
        nouveau.insert(cle, ligne);
    }
    if (change)
        dico = std::move(nouveau);
    return change;
}

QStringList reprend_banque_locale(const Paths &paths)
{
    const QString chemin = chemin_bk_locale(paths);
    banque_adherents banque;
    try {
        if (!ValueFile::exists(chemin))
            return {};
        banque = lecture_bk_locale(paths);
    } catch (const CarreauError &e) {
        // The bank window says so when it opens; nothing is written here.
        qWarning("%s", e.what());
        return {};
    }
    const QStringList changes = met_sous_la_regle(banque);
    if (changes.isEmpty())
        return {};
    try {
        EcrituresAtomiques ecriture(journal_banques(paths));
        ecriture.ajoute(chemin, [&banque](QIODevice &fichier) { ecrit_cbor_banque(fichier, banque); });
        ecriture.ajoute(fichiers_bd_noms_alpha(QStringLiteral("locale"), banque, paths));
        // The name lookup is made from the bank itself.
        ajoute_dico_nom_prenom__lineIns_bk_locale(ecriture, banque, paths);
        ajoute_dico_sous_la_regle(ecriture, chemin_dico_nomprenom_coche(paths));
        ecriture.valide();
        qWarning("Banque locale mise sous la règle des caractères : %s", qPrintable(changes.join(QStringLiteral(", "))));
        const QString qui = changes.size() <= 10 ? changes.join(QStringLiteral(", "))
                                                 : changes.first(10).join(QStringLiteral(", "))
                                                       + QStringLiteral(" et %1 autres").arg(changes.size() - 10);
        const QString combien = changes.size() == 1
            ? QStringLiteral("1 joueur écrit par une version antérieure a été remis")
            : QStringLiteral("%1 joueurs écrits par une version antérieure ont été remis").arg(changes.size());
        return {QStringLiteral("Banque locale : %1 dans la forme commune des caractères (accents composés, caractères "
                               "invisibles retirés), avec l'index des noms : %2.")
                    .arg(combien, qui)};
    } catch (const CarreauError &e) {
        return {QStringLiteral("Banque locale : les noms écrits par une version antérieure n'ont pas pu être remis "
                               "dans la forme commune des caractères (%1) ; ce sera refait au prochain démarrage.")
                    .arg(e.message())};
    }
}

} // namespace banque_sous_la_regle
