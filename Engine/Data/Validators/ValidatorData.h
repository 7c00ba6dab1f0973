#pragma once

#include "Engine/Data/Catalogue/GameData.h"
#include "Engine/Definitions/validator.view.h"

namespace ZEVO::Engine::Data {

/// A named condition. `Evaluator` judges it straight from its definition, in ValidatorWalk.cpp.
struct ValidatorBase : GameDataItemTemplate<Views::Validator> {};

/// Every validator of the data, used by the level or not. One without a condition is logged and takes no id.
class ValidatorData : public GameData<ValidatorBase> {
public:
    ValidatorData() : GameData("ValidatorBase", std::make_shared<ValidatorBase>()) {}

    void Load(const Native::NativeDataFile& file);

    /// Logs unknown names, empty combines and cycles, none of which fails the load. False only for an item whose id
    /// is not its place.
    bool Validate(const SharedData& sharedData) const;

    void BuildBlobData(SharedData& sharedData);

    /// Id 0 gives a validator without a definition. Throws for an id out of range.
    const ValidatorBase* GetValidator(int validatorId) const { return At(validatorId); }

    /// A name that is not loaded is logged, and gives null and 0.
    const ValidatorBase* GetValidator(std::string_view validatorName) const;
    int GetValidatorId(std::string_view name) const;

    UnsafeListHandle<Views::Validator> NativeData;

private:
    void CheckCombineValidatorCircularDependencies() const;
    void CheckCircularRecursive(std::vector<std::string>& parentNames, const ValidatorBase& combine) const;
};

} // namespace ZEVO::Engine::Data
