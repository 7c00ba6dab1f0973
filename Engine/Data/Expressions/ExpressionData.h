/*
 * Declares a catalogue of expressions that are loaded from a native data file, together with
 * `NativeData`, a table of expression views of the same element type as
 * `DataView::ExpressionTable`.
 */
#pragma once

#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Definitions/validator_expression.view.h"

namespace ZEVO::Engine::Data {

using ExpressionInfo = GameDataItemTemplate<Views::ValidatorExpressions::Types::Expression>;

/// The named expressions, which other expressions refer to.
class ExpressionData : public GameDataTemplate<ExpressionInfo> {
public:
    ExpressionData() : GameDataTemplate("ExpressionInfo") {}

    void Load(const Native::NativeDataFile& file);
    void BuildBlobData(SharedData& sharedData);

    UnsafeListHandle<Views::ValidatorExpressions::Types::Expression> NativeData;
};

} // namespace ZEVO::Engine::Data
