/*
 * Turns the two resources into a currency list and a product list, held in one static state that
 * is filled on first access. Initialize loads the XML defaults, lets ReadHeader turn the CSV
 * header into column roles and currencies, then passes each following row to ReadProduct. The
 * header has to come first, because ReadProduct accepts only currencies it has registered. A
 * missing resource is logged and leaves empty lists or zero balances, not an error for the caller.
 */
#include "framework/configuration/product_configuration.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "framework/configuration/csv_parser.h"
#include "framework/configuration/xml_resource.h"
#include "framework/economy/wallet_manager.h"
#include "framework/settings/contemplator.h"
#include "framework/settings/invariant_text.h"
#include "framework/utilities/supporter.h"

namespace Vorlo::Configuration {
namespace {

constexpr const char* kCurrencyResource = "currency_default_values";
constexpr const char* kProductsResource = "game_products";

struct State {
  bool initialized = false;
  std::vector<std::pair<std::string, int>> currencies;
  std::vector<FTM::Product> products;
};
State& S() {
  static State s;
  return s;
}
[[maybe_unused]] const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { S() = State{}; }), true);
[[maybe_unused]] const bool kWalletConnected = (ProductConfiguration::ConnectWallet(), true);

std::string Trim(std::string_view s) {
  while (!s.empty() && InvariantText::IsNumberWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && InvariantText::IsNumberWhiteSpace(s.back())) s.remove_suffix(1);
  return std::string(s);
}
// Changes ASCII letters only, independent of the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::optional<int> PositiveWhole(std::string_view cell) {
  auto v = InvariantText::ToInt32(cell);
  if (!v || *v <= 0) return std::nullopt;
  return *v;
}

bool IsCurrency(const State& s, std::string_view name) {
  return std::any_of(s.currencies.begin(), s.currencies.end(), [&](auto& c) { return c.first == name; });
}

// The default balance: the text of the one element of that name, as a whole number (negative: 0).
int DefaultBalance(const pugi::xml_document& doc, const std::string& currency) {
  // Names come in lower case and the element match is case-sensitive, so the XML has to spell
  // currencies in lower case. An element that is missing or appears twice gives 0, as does the
  // text "-5".
  auto elements = XmlResource::FindAll(doc, currency);
  if (elements.size() != 1) return 0;
  auto v = InvariantText::ToInt32(XmlResource::TrimmedText(elements.front()));
  return v ? std::max(0, *v) : 0;
}

struct Column {
  char role = 0;     // 'p' price, 'r' reward, 0 ignored
  std::string name;  // "rv", "inventory_key" or a currency
};

// Returns one column per header cell, ignored ones included, because ReadProduct pairs columns and
// cells by index. A cell "PGold" becomes role p with the name "gold"; "note" stays at role 0.
std::vector<Column> ReadHeader(State& s, const CsvRecord& header, const pugi::xml_document& defaults) {
  std::vector<Column> columns;
  for (const std::string& raw : header) {
    Column col;
    std::string cell = Lower(Trim(raw));
    if (!cell.empty() && (cell[0] == 'p' || cell[0] == 'r')) {
      col.role = cell[0];
      col.name = Lower(Trim(std::string_view(cell).substr(1)));
      if (col.name.empty()) col.role = 0;
    }
    columns.push_back(col);
    // A currency used for both price and reward, as in "pgold" and "rgold", is registered once, at
    // its first column.
    if (!col.role || col.name == "rv" || col.name == "inventory_key" || IsCurrency(s, col.name)) continue;
    s.currencies.emplace_back(col.name, DefaultBalance(defaults, col.name));
  }
  return columns;
}

std::optional<FTM::Product> ReadProduct(const State& s, const std::vector<Column>& columns, const CsvRecord& row) {
  std::shared_ptr<const FTM::Price> price;
  std::vector<std::shared_ptr<const FTM::Reward>> rewards;
  // A short row just lacks its last cells; cells beyond the header have no role and are skipped.
  size_t n = std::min(columns.size(), row.size());
  for (size_t i = 0; i < n; ++i) {
    const Column& col = columns[i];
    std::string cell = Trim(row[i]);
    if (!col.role || cell.empty()) continue;
    if (col.role == 'p') {
      auto amount = PositiveWhole(cell);
      // An invalid amount leaves an earlier price standing: with 3 under "prv" and 0 under a later
      // "pgold" the row still costs 3 rewarded videos.
      if (!amount) continue;
      if (col.name == "rv") price = std::make_shared<FTM::RVPrice>(*amount);
      else if (col.name != "inventory_key" && IsCurrency(s, col.name))
        price = std::make_shared<FTM::GameCurrencyPrice>(col.name, *amount);
    } else if (col.name == "inventory_key") {
      // Inventory keys are case-sensitive names of catalogue items ("WF_Skin_knight").
      rewards.push_back(std::make_shared<FTM::InventoryKeyReward>(cell));
    } else if (col.name != "rv" && IsCurrency(s, col.name)) {
      if (auto amount = PositiveWhole(cell)) rewards.push_back(std::make_shared<FTM::GameCurrencyReward>(col.name, *amount));
    }
  }
  if (!price || rewards.empty()) return std::nullopt;
  return FTM::Product(std::move(price), std::move(rewards));
}

void Initialize(State& s) {
  pugi::xml_document defaults;
  std::string error;
  // Not fatal: the document is empty after a failed load, so each currency starts at 0 and the
  // products are still read.
  if (!XmlResource::Load(kCurrencyResource, defaults, error)) Contemplator::W("Vorlo caught an error: " + error);

  auto table = engine::Resources::LoadText(kProductsResource);
  if (!table) {
    Contemplator::W(std::string("Vorlo caught an error: The resource '") + kProductsResource +
                    "' could not be found");
  } else {
    std::istringstream in(*table);
    // The rows are read lazily from the stream, so it has to live until the loop below ends.
    auto [header, rows] = CsvParser::ParseHeadAndTail(in, ',', '"');
    std::vector<Column> columns;
    if (header) columns = ReadHeader(s, *header, defaults);
    while (auto row = rows.Next())
      if (auto product = ReadProduct(s, columns, *row)) s.products.push_back(std::move(*product));
  }

  std::string line = "Found " + std::to_string(s.currencies.size()) + " currencies with default values: ";
  for (auto& [name, value] : s.currencies) line += name + " = " + std::to_string(value) + " | ";
  Contemplator::I(line);
  // Checked up front so that the trace strings are not built when verbose logging is off.
  if (Contemplator::VerboseEnabled()) {
    for (size_t i = 0; i < s.products.size(); ++i) {
      const FTM::Product& p = s.products[i];
      std::string trace = "GameProduct[" + std::to_string(i) + "] = Price: " + p.price->GetInfo() + ", Reward = ";
      for (auto& r : p.rewards) trace += r->GetInfo() + " | ";
      Contemplator::Verbose(LogArg(trace), LogTypes::INFO);
    }
  }
}

State& Ready() {
  State& s = S();
  if (!s.initialized) {
    // Set before the work, so an accessor called during Initialize returns the partial lists
    // instead of recursing without end.
    s.initialized = true;
    Initialize(s);
  }
  return s;
}

}  // namespace

const std::vector<std::pair<std::string, int>>& ProductConfiguration::currencies() { return Ready().currencies; }
const std::vector<FTM::Product>& ProductConfiguration::gameProducts() { return Ready().products; }

void ProductConfiguration::ConnectWallet() {
  // The lambda returns a copy of the list, so what it hands out is unaffected by a later reset of
  // this state.
  WalletManager::SetCurrencyDefaultsSource([] { return ProductConfiguration::currencies(); });
}

}  // namespace Vorlo::Configuration
