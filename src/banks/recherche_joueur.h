#pragma once

#include "banks/cbor_lignes.h"
#include "banks/fichiers_banque.h"
#include "banks/signature_fichier.h"

#include <optional>

// Finds a player of the banks by a code typed or scanned from a member card:
// a code that begins with a digit is a federation licence number, looked up in
// the licence lookup; any other is the name, a blank and the first name,
// looked up in the local name lookup. Each lookup file is read when first
// needed and again only when it has changed on disk; its lines are decoded
// only when found (the licence lookup holds a whole federation).
class RechercheJoueur
{
public:
    explicit RechercheJoueur(const Paths &paths = Paths::current());

    // The licence lookup exists (the QR code reader is offered only then).
    bool licences_disponibles() const;

    std::optional<lineAdherent> par_licence(const QString &licence);
    // The name and first name are looked up under the bank's character rule
    // (caracteres_banque.h), whatever form the text or the stored key has.
    std::optional<lineAdherent> par_nom_prenom(const QString &nomPrenom);
    // The same, found also without regard to case when not found as given;
    // `cle` receives the key as the lookup holds it (under the rule).
    std::optional<lineAdherent> par_nom_prenom_sans_casse(const QString &nomPrenom, QString *cle = nullptr);
    // The one key of the lookup whose base letters (cle_recherche.h) are
    // those of `nomPrenom`: the line it names, `cle` receiving that key.
    // Nothing when no key, or several, have them.
    std::optional<lineAdherent> par_nom_prenom_sur_la_base(const QString &nomPrenom, QString *cle = nullptr);
    std::optional<lineAdherent> par_code(const QString &code);
    // The players of the local bank whose trimmed name, a blank and trimmed
    // first name are `nomPrenom` (trimmed), under the character rule, in bank
    // order. More than one are namesakes that a member card, which holds only
    // the name, cannot tell apart. The bank is read again only when it
    // changed on disk; throws CarreauError when it cannot be read.
    QList<lineAdherent> homonymes_locaux(const QString &nomPrenom);
    // The players of the local bank under `licence` (in its one form), those
    // whose name and first name are `nomPrenom` on their base letters
    // (cle_recherche.h), and those whose are `nomPrenom` as the
    // registrations compare names (un_joueur_une_ligne::meme_nom_de_joueur:
    // on base letters, a stray dot, comma or semicolon reading as a blank),
    // in bank order; read as homonymes_locaux.
    QList<lineAdherent> locaux_de_licence(const QString &licence);
    QList<lineAdherent> locaux_de_cle(const QString &nomPrenom);
    QList<lineAdherent> locaux_de_nom_de_joueur(const QString &nomPrenom);

private:
    struct Table
    {
        QString chemin;
        SignatureFichier signature{};
        TableLignes index{}; // the file in the form the banks write
        dico_adherents dico{}; // read whole when in another form
        QHash<QString, QString> sans_casse{}; // case-folded key to key, made when first needed
        QMultiHash<QString, QString> sur_la_base{}; // base-letter key to key, made when first needed
        QHash<QString, QString> formes{};     // a key in another form, under the rule, to the key
        bool formes_faites = false;
    };
    std::optional<lineAdherent> par_nom_prenom_sous_la_regle(const QString &nomPrenom, QString *cle);
    static std::optional<lineAdherent> cherche(Table &table, const QString &cle);

    Table m_licences;
    Table m_noms;
    struct Banque
    {
        QString chemin;
        SignatureFichier signature{};
        banque_adherents lignes{};
        QMultiHash<QString, int> par_nom{}; // name key under the rule to positions
        QMultiHash<QString, int> par_licence{}; // licence in its one form to positions
        QMultiHash<QString, int> par_cle{};     // base letters of name and first name to positions
        QMultiHash<QString, int> par_nom_de_joueur{}; // name and first name as compared (cle_nom_de_joueur) to positions
    };
    void charge_locale();
    QList<lineAdherent> locaux(const QMultiHash<QString, int> &par, const QString &cle) const;
    Banque m_locale;
};
