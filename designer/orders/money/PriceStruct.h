#pragma once
#include <cstdint>

// The amounts of the order money record, named as the record names them; the value is the
// field's offset. A computed amount ends in _kons; the user's amount of the same item counts
// instead when its change flag is set.
enum class TPriceAmount : uint8_t {
    winprice = 0,
    winprice_kons = 4,
    al_win = 12,
    dop_kons = 16,
    otliv_kons = 20,
    podok_kons = 24,
    setki_kons = 28,
    delivery_kons = 32,
    floor_kons = 36,
    discharge_kons = 40,
    pack_kons = 44,
    mont_kons = 48,
    profit = 52,
    otkat = 56,
    demont_kons = 60,
    charge_kons = 64,
    otdelka_kons = 68,
    total = 72,
    dop = 76,
    otliv = 80,
    podok = 84,
    setki = 88,
    discharge = 92,
    floor = 96,
    delivery = 100,
    charge = 104,
    package = 118,
    montage = 122,
    demontage = 126,
    otdelka = 130,
    otkos_kons = 138,
    otkos = 142,
};

// The one-byte flags of the record (0 or 1); the value is the field's offset.
enum class TPriceFlag : uint8_t {
    is_change_win_price = 108,
    is_change_dop_price = 109,
    is_change_otliv_price = 110,
    is_change_podok_price = 111,
    is_change_setki_price = 112,
    is_change_floor = 113,
    is_change_delivery = 114,
    is_change_discharge = 115,
    is_change_charge = 116,
    iswhite = 117,
    is_change_pack = 134,
    is_change_mont = 135,
    is_change_demont = 136,
    is_change_otdelka = 137,
    is_change_otkos = 146,
};

// An item the user may override: its user's amount, its computed amount and its change flag.
struct TMoneyItem {
    TPriceAmount User;
    TPriceAmount Kons;
    TPriceFlag Changed;
};

// The order money record: 147 bytes, packed and little-endian, amounts as 32-bit floats and
// flags as single bytes. Module plug-ins read it by address, so the record is a typed view over
// bytes the main window owns, and every access goes through the binary layer at the field's
// offset.
class TPriceStruct {
public:
    static constexpr int Size = 147;

    // A view over Size bytes that outlive it.
    explicit TPriceStruct(char *data) : m_data(data) {}

    char *Data() const { return m_data; }

    float Get(TPriceAmount field) const;
    void Set(TPriceAmount field, float value);
    bool Get(TPriceFlag field) const;
    void Set(TPriceFlag field, bool value);
    // The user's amount when the item's flag is set, else the computed one.
    float Effective(const TMoneyItem &item) const;

    // Every byte zero.
    void Clear();

private:
    char *m_data;
};
