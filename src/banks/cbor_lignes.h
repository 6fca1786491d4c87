#pragma once

#include "banks/lineAdherent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <optional>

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
