#pragma once

#include <memory>
#include <optional>
#include <variant>

#include <loomcanvas/clap/param_ids.hpp>
#include <loomcanvas/vst3/plugin.hpp>

namespace loomcanvas::vst3 {

// A fresh product and the id map of its table: what the processor and the
// controller each start from. None when the product or its table is unusable.
struct ProductParts {
    std::unique_ptr<Product> product;
    clap::ParamIds ids;

    static std::optional<ProductParts> make(const Module& module) {
        auto product = module.make_product();
        if (!product) return std::nullopt;
        auto ids = clap::ParamIds::create(product->params());
        if (!std::holds_alternative<clap::ParamIds>(ids)) return std::nullopt;
        return ProductParts{std::move(product), std::get<clap::ParamIds>(std::move(ids))};
    }
};

}  // namespace loomcanvas::vst3
