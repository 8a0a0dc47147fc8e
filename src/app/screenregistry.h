#pragma once

#include <memory>

class frmsplash;
class frmlogin;
class frmmain;
class frmayarlar;
class frmhakkinda;
class frmfirmabilgileri;
class frmilk;
class frmhatirlatma;
class frmhatirlatmalistesi;
class frmgununozeti;
class frmduzelt;
class frmmusteriekle;
class frmmusteribul;
class frmmusteri_listesi;
class frmtumveresiyefisi;
class frmtopla;
class frmgiren;
class frmcikan;
class frmkasa;
class frmgunsonu;
class frmurunzamuygulama;
class frmsonkullanma;
class frmurunduzelt;
class frmurunekle;
class frmstoklistesi;
class frmdefter;
class frmtahsilat;
class frmborcekle;
class frmtedarikciekle;
class frmtedarikciguncelle;
class frmtedarikcibul;
class frmtedarikcidefteri;
class frmtdborcekle;
class frmtdodemeekle;
class frmfaturadetay;
class frmtdtariharasi;
class frmtddetaysecim;
class frmpesinsatis;
class frmislemdetay;
class frmbrmfiyatguncelle;
class frmcekekle;
class frmcekdefteri;
class frmekstre_ayarla;
class frmtariharasi;
class frmsenetekle;
class frmsenetdefteri;
class frmgunlukraporsec;
class frmdetaysecim;
class frmozelliste;
class frmOdemeListesi;
class frmgelenodemeler;
class frmsatisraporu;
class frmmusterirapor;
class frmveriaktar;
class frmverikontrol;
class frmislemgunlugu;

// Creates every screen once, in the fixed order of the start-up, and keeps them for the
// whole run. Screens reach one another through it.
class ScreenRegistry {
public:
    // Creates all screens before it returns, so afterwards no member is null. Some screens receive
    // the registry while it is still being built and may only store it at that point.
    ScreenRegistry();
    // Defined in the .cpp file because deleting through unique_ptr needs the complete class, and
    // here the screens are only declared.
    ~ScreenRegistry();
    // Screens and lambdas hold the address of this object and of its members, so a copy could not
    // take its place. Deleting the copy operations also leaves the class without a move.
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    frmsplash& splash() { return *splash_; }
    frmlogin& login() { return *login_; }
    frmmain& main() { return *main_; }
    frmdefter& defter() { return *defter_; }
    frmtahsilat& tahsilat() { return *tahsilat_; }
    frmborcekle& borcekle() { return *borcekle_; }
    frmduzelt& duzelt() { return *duzelt_; }
    frmayarlar& ayarlar() { return *ayarlar_; }
    frmmusteri_listesi& musteri_listesi() { return *musteri_listesi_; }
    frmtumveresiyefisi& tumveresiyefisi() { return *tumveresiyefisi_; }
    frmmusteriekle& musteriekle() { return *musteriekle_; }
    frmmusteribul& musteribul() { return *musteribul_; }
    frmhakkinda& hakkinda() { return *hakkinda_; }
    frmfirmabilgileri& firmabilgileri() { return *firmabilgileri_; }
    frmilk& ilk() { return *ilk_; }
    frmhatirlatma& hatirlatma() { return *hatirlatma_; }
    frmhatirlatmalistesi& hatirlatmalistesi() { return *hatirlatmalistesi_; }
    frmgununozeti& gununozeti() { return *gununozeti_; }
    frmtopla& topla() { return *topla_; }
    frmgiren& giren() { return *giren_; }
    frmcikan& cikan() { return *cikan_; }
    frmkasa& kasa() { return *kasa_; }
    frmgunsonu& gunsonu() { return *gunsonu_; }
    frmurunzamuygulama& urunzamuygulama() { return *urunzamuygulama_; }
    frmsonkullanma& sonkullanma() { return *sonkullanma_; }
    frmurunduzelt& urunduzelt() { return *urunduzelt_; }
    frmurunekle& urunekle() { return *urunekle_; }
    frmstoklistesi& stoklistesi() { return *stoklistesi_; }
    frmtedarikciekle& tedarikciekle() { return *tedarikciekle_; }
    frmtedarikciguncelle& tedarikciguncelle() { return *tedarikciguncelle_; }
    frmtedarikcibul& tedarikcibul() { return *tedarikcibul_; }
    frmtedarikcidefteri& tedarikcidefteri() { return *tedarikcidefteri_; }
    frmtdborcekle& tdborcekle() { return *tdborcekle_; }
    frmtdodemeekle& tdodemeekle() { return *tdodemeekle_; }
    frmfaturadetay& faturadetay() { return *faturadetay_; }
    frmtdtariharasi& tdtariharasi() { return *tdtariharasi_; }
    frmtddetaysecim& tddetaysecim() { return *tddetaysecim_; }
    frmpesinsatis& pesinsatis() { return *pesinsatis_; }
    frmislemdetay& islemdetay() { return *islemdetay_; }
    frmbrmfiyatguncelle& brmfiyatguncelle() { return *brmfiyatguncelle_; }
    frmcekekle& cekekle() { return *cekekle_; }
    frmcekdefteri& cekdefteri() { return *cekdefteri_; }
    frmekstre_ayarla& ekstre_ayarla() { return *ekstre_ayarla_; }
    frmtariharasi& tariharasi() { return *tariharasi_; }
    frmsenetekle& senetekle() { return *senetekle_; }
    frmsenetdefteri& senetdefteri() { return *senetdefteri_; }
    frmgunlukraporsec& gunlukraporsec() { return *gunlukraporsec_; }
    frmdetaysecim& detaysecim() { return *detaysecim_; }
    frmozelliste& ozelliste() { return *ozelliste_; }
    frmOdemeListesi& odemeListesi() { return *odemeListesi_; }
    frmgelenodemeler& gelenodemeler() { return *gelenodemeler_; }
    frmsatisraporu& satisraporu() { return *satisraporu_; }
    frmmusterirapor& musterirapor() { return *musterirapor_; }
    frmveriaktar& veriaktar() { return *veriaktar_; }
    frmverikontrol& verikontrol() { return *verikontrol_; }
    frmislemgunlugu& islemgunlugu() { return *islemgunlugu_; }

private:
    // In the order of creation; destroyed in the reverse order.
    std::unique_ptr<frmsplash> splash_;
    std::unique_ptr<frmlogin> login_;
    std::unique_ptr<frmmain> main_;
    std::unique_ptr<frmdefter> defter_;
    std::unique_ptr<frmtahsilat> tahsilat_;
    std::unique_ptr<frmduzelt> duzelt_;
    std::unique_ptr<frmayarlar> ayarlar_;
    std::unique_ptr<frmtumveresiyefisi> tumveresiyefisi_;
    std::unique_ptr<frmmusteri_listesi> musteri_listesi_;
    std::unique_ptr<frmsonkullanma> sonkullanma_;
    std::unique_ptr<frmtopla> topla_;
    std::unique_ptr<frmhatirlatma> hatirlatma_;
    std::unique_ptr<frmhatirlatmalistesi> hatirlatmalistesi_;
    std::unique_ptr<frmgununozeti> gununozeti_;
    std::unique_ptr<frmmusteriekle> musteriekle_;
    std::unique_ptr<frmmusteribul> musteribul_;
    std::unique_ptr<frmgiren> giren_;
    std::unique_ptr<frmcikan> cikan_;
    std::unique_ptr<frmhakkinda> hakkinda_;
    std::unique_ptr<frmfirmabilgileri> firmabilgileri_;
    std::unique_ptr<frmkasa> kasa_;
    std::unique_ptr<frmgunsonu> gunsonu_;
    std::unique_ptr<frmilk> ilk_;
    std::unique_ptr<frmurunduzelt> urunduzelt_;
    std::unique_ptr<frmurunekle> urunekle_;
    std::unique_ptr<frmurunzamuygulama> urunzamuygulama_;
    std::unique_ptr<frmstoklistesi> stoklistesi_;
    std::unique_ptr<frmborcekle> borcekle_;
    std::unique_ptr<frmtedarikciekle> tedarikciekle_;
    std::unique_ptr<frmtedarikciguncelle> tedarikciguncelle_;
    std::unique_ptr<frmtedarikcibul> tedarikcibul_;
    std::unique_ptr<frmtedarikcidefteri> tedarikcidefteri_;
    std::unique_ptr<frmtdborcekle> tdborcekle_;
    std::unique_ptr<frmtdodemeekle> tdodemeekle_;
    std::unique_ptr<frmfaturadetay> faturadetay_;
    std::unique_ptr<frmtdtariharasi> tdtariharasi_;
    std::unique_ptr<frmtddetaysecim> tddetaysecim_;
    std::unique_ptr<frmpesinsatis> pesinsatis_;
    std::unique_ptr<frmislemdetay> islemdetay_;
    std::unique_ptr<frmbrmfiyatguncelle> brmfiyatguncelle_;
    std::unique_ptr<frmcekekle> cekekle_;
    std::unique_ptr<frmcekdefteri> cekdefteri_;
    std::unique_ptr<frmekstre_ayarla> ekstre_ayarla_;
    std::unique_ptr<frmtariharasi> tariharasi_;
    std::unique_ptr<frmgunlukraporsec> gunlukraporsec_;
    std::unique_ptr<frmdetaysecim> detaysecim_;
    std::unique_ptr<frmozelliste> ozelliste_;
    std::unique_ptr<frmOdemeListesi> odemeListesi_;
    std::unique_ptr<frmgelenodemeler> gelenodemeler_;
    std::unique_ptr<frmsatisraporu> satisraporu_;
    std::unique_ptr<frmmusterirapor> musterirapor_;
    std::unique_ptr<frmsenetekle> senetekle_;
    std::unique_ptr<frmsenetdefteri> senetdefteri_;
    std::unique_ptr<frmveriaktar> veriaktar_;
    std::unique_ptr<frmverikontrol> verikontrol_;
    std::unique_ptr<frmislemgunlugu> islemgunlugu_;

    // Tells both search windows where a chosen row goes in each mode, for example Senet to the
    // note entry. Runs after both windows exist.
    void registerSearchReceivers();
    // This and the next two create a run of neighbouring members, so the constructor must call
    // them at the matching place in the order above.
    void createSupplierScreens();
    void createStatementScreens();
    // The report selection screens, each a front to one report of the report holder.
    void createReportScreens();
};
