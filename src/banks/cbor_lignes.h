#pragma once

#include "banks/lineAdherent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

// The byte form of the bank files and lookups: CBOR, a list of player lines
// or a map from text to player line, each line a list of texts and whole
// numbers. Written with definite lengths and the shortest heads, as
// QCborStreamWriter writes them, by hand: a whole federation encodes and
// decodes many times faster than through the generic stream classes.

// Encodes CBOR into a buffer through a plain pointer (one call per value to
// the array's own append costs more than the encoding), handed to the device
// each time it fills, and when the writer is destroyed.
class EcrivainCbor
{
public:
    enum : quint8 { ENTIER = 0, NEGATIF = 1, TEXTE = 3, LISTE = 4, TABLE = 5 };

    explicit EcrivainCbor(QIODevice &appareil);
    ~EcrivainCbor();
    EcrivainCbor(const EcrivainCbor &) = delete;
    EcrivainCbor &operator=(const EcrivainCbor &) = delete;

    // The head of a value of major type `majeur` with its count or number.
    void tete(quint8 majeur, quint64 n);
    // A text in UTF-8.
    void texte(QStringView t);
    // A player line: a list of texts and whole numbers.
    void ligne(const lineAdherent &ligne);
    // Bytes already encoded.
    void octets(QByteArrayView octets);

private:
    static constexpr qsizetype TAILLE_TAMPON = 1 << 20;
    char *place(qsizetype n);
    void vide();

    QIODevice &m_appareil;
    QByteArray m_tampon;
    qsizetype m_taille = 0;
};

// Written onto the device in pieces of about a megabyte: a whole federation's
// bank is never held encoded in memory. A failed write is left for the
// caller to find on the device.
void ecrit_cbor_banque(QIODevice &sortie, const QList<lineAdherent> &banque);
void ecrit_cbor_dico(QIODevice &sortie, const QHash<QString, lineAdherent> &dico);
// A map given by its entries in the order to write them; keys distinct.
void ecrit_cbor_dico(QIODevice &sortie, const QList<QPair<QString, lineAdherent>> &entrees);

// Decode one value at the start of `octets`; return how many bytes it took,
// or -1 when it is not a list of lines (a map from text to line). A line value
// of another CBOR form is taken as text, as before. Equal texts come back
// shared, which keeps a large lookup small in memory.
qsizetype lit_cbor_banque(QByteArrayView octets, QList<lineAdherent> &banque);
qsizetype lit_cbor_dico(QByteArrayView octets, QHash<QString, lineAdherent> &dico);

// A map from text to line read without decoding its lines: the place of each
// key's line is kept, and a line is decoded when asked for. Ready many times
// sooner than the whole map, for a large lookup searched a few times (the
// licence lookup of the registration window's code reader).
class TableLignes
{
public:
    // Keeps the bytes of a map of the form written above; returns how many
    // bytes it took, or -1 when they are of another form (read them then with
    // lit_cbor_dico).
    qsizetype charge(QByteArray octets);
    std::optional<lineAdherent> ligne(const QString &cle) const;
    // Every key of the map, in no particular order.
    QStringList cles() const;
    void vide();

private:
    QByteArray m_octets;
    QHash<QByteArrayView, qsizetype> m_places; // views into m_octets
};

// The values of one line as a player line holds them (a whole number as its
// decimal text), decoded into a buffer that the next line reuses.
class ValeursLigne
{
public:
    qsizetype taille() const { return m_vues.size(); }
    // Empty beyond the line's end.
    QStringView valeur(qsizetype i) const { return i < m_vues.size() ? m_vues.at(i) : QStringView(); }

private:
    friend class LignesCbor;
    QVarLengthArray<QStringView, 32> m_vues;
    std::vector<char16_t> m_textes;
};

// A list of lines kept as the bytes of its file, a line decoded only when
// asked for: a whole federation in the room of its file, where its lines
// decoded take several times more.
class LignesCbor
{
public:
    // Keeps the bytes of a list of lines in the form written above; false
    // (nothing kept) when they are of another form: lit_cbor_banque reads
    // them.
    bool charge(QByteArray octets);
    // A line after the others, encoded here; returns its place.
    qsizetype ajoute(const lineAdherent &ligne);
    qsizetype size() const { return qsizetype(m_places.size()); }
    void vide();

    // Line i's bytes, as the writer wrote them.
    QByteArrayView octets(qsizetype i) const;
    lineAdherent ligne(qsizetype i) const;
    // Line i's value at place `champ` as the line holds it.
    QString valeur(qsizetype i, int champ) const;
    // The bytes of that value when it is a text: nothing for a whole number,
    // empty beyond the line's end.
    std::optional<QByteArrayView> octets_texte(qsizetype i, int champ) const;
    void valeurs(qsizetype i, ValeursLigne &valeurs) const;

private:
    struct Place
    {
        qsizetype debut; // in m_octets, or past its end in m_ajoutees
        qsizetype taille;
    };
    QByteArray m_octets;
    QByteArray m_ajoutees;
    std::vector<Place> m_places;
};

// One line of the form written above (its bytes checked already, as
// LignesCbor and cbor_dico_lisible check them).
lineAdherent lit_cbor_ligne(QByteArrayView octets);

// Whether the bytes are a map of lines of the form written above, and each
// key of such a map with its line, as the bytes of both, in their order: a
// large lookup copied with a few entries changed, never held decoded.
bool cbor_dico_lisible(QByteArrayView octets);
void parcourt_cbor_dico(QByteArrayView octets,
                        const std::function<void(QByteArrayView cle, QByteArrayView ligne)> &entree);
