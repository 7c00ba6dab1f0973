// Reads and checks the validators, and refuses those that combine each other in a circle. What a validator states is
// decided in ValidatorWalk.cpp.

#include "Engine/Data/Validators/ValidatorData.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Data/Units/UnitTypeData.h"
#include "Engine/Definitions/NativeDataFile.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

#include <algorithm>

namespace ZEVO::Engine::Data {
namespace {

namespace Log = Platform::Log;
using Kind = Views::Validator::OneofValidatorTypeOneofCase;

// Load calls Add only when this returns true, so a refused validator gets no entry, and a list
// that names it is later logged by Validate as holding an unknown name.
bool IsLoadable(std::string_view name, Views::Validator validator)
{
    const Kind kind = validator.OneofValidatorTypeCase();
    if (kind == Kind::None) {
        Log::Error("Validator Load Error: Invalid type <{}> of <{}>", Native::EnumName(kind), name);
        return false;
    }
    // Cases are compared by number: those from UnitWithinRange to IsChild pass, and Expression
    // passes wherever its number lies. A new case outside that span is refused until this test
    // admits it, even if ValidatorWalk can judge it.
    if (kind != Kind::Expression && (kind < Kind::UnitWithinRange || kind > Kind::IsChild)) {
        Log::Error("Validator Load Error: Unhandled type <{}> of <{}>", Native::EnumName(kind), name);
        return false;
    }
    return true;
}

bool IsCombine(const ValidatorBase& validator)
{
    return validator.Proto.OneofValidatorTypeCase() == Kind::Combine;
}

void ReportIfEmpty(const ValidatorBase& combine)
{
    if (combine.Proto.Combine().ValidatorList().Count() == 0) {
        Log::Error("Validator data validation failed. Combine Validator <{}> does not have any element in the list.",
                   combine.Name);
    }
}

// Only logs, and leaves the result of Validate as it is. An empty name is accepted: a TroopAmount
// without one counts children whatever their type.
void CheckUnitType(const ValidatorBase& validator, Native::NativeStringView unitType, const SharedData& sharedData)
{
    if (!unitType.Empty() && !sharedData.UnitTypeData.HasName(unitType.ToString())) {
        Log::Error("Validator data validation failed. UnitType Validator <{}> has invalid unit type <{}>.",
                   validator.Name, unitType.ToString());
    }
}

} // namespace

void ValidatorData::Load(const Native::NativeDataFile& file)
{
    LoadInNameOrder(file.Validators(), nullptr, [this](const std::string& name, Views::Validator validator) {
        if (IsLoadable(name, validator))
            Add(name).Proto = validator;
    });
}

bool ValidatorData::Validate(const SharedData& sharedData) const
{
    // GetValidator is called for its log alone; the pointer that it gives is dropped.
    const auto checkNames = [this](Native::NativeStringListView names) {
        for (const Native::NativeStringView name : names)
            GetValidator(name.ToString());
    };

    bool valid = true;
    // Starts at 1 because slot 0 holds the validator without a definition.
    for (int id = 1; id < Count(); ++id) {
        const ValidatorBase* const validator = At(id);
        // An item's id is its place, unless code has written over it since.
        if (validator->Id != id) {
            Log::Error("Validator data validation failed. Validator <{}> Id <{}> does not match list index <{}>.",
                       validator->Name, validator->Id, id);
            valid = false;
        }
        const Views::Validator proto = validator->Proto;
        switch (proto.OneofValidatorTypeCase()) {
        case Kind::Combine:
            ReportIfEmpty(*validator);
            checkNames(proto.Combine().ValidatorList());
            break;
        case Kind::UnitWithinRange:
            checkNames(proto.UnitWithinRange().TargetValidators());
            break;
        case Kind::UnitType:
            CheckUnitType(*validator, proto.UnitType().UnitTypeName(), sharedData);
            break;
        case Kind::TroopAmount:
            CheckUnitType(*validator, proto.TroopAmount().UnitTypeName(), sharedData);
            break;
        default:
            break;
        }
    }
    CheckCombineValidatorCircularDependencies();
    return valid;
}

void ValidatorData::CheckCombineValidatorCircularDependencies() const
{
    // One path serves all the walks: each push has its pop, so it is empty again before the next
    // root.
    std::vector<std::string> parentNames;
    for (const ValidatorBase* validator : Items()) {
        if (IsCombine(*validator)) {
            ReportIfEmpty(*validator);
            CheckCircularRecursive(parentNames, *validator);
        }
    }
}

// Walks depth first. The path holds the combines from the root down to the current one, not all
// those visited, so a combine that two separate branches share is no circle. A name already on the
// path is not entered again, which ends the recursion.
void ValidatorData::CheckCircularRecursive(std::vector<std::string>& parentNames, const ValidatorBase& combine) const
{
    parentNames.push_back(combine.Name);
    for (const Native::NativeStringView name : combine.Proto.Combine().ValidatorList()) {
        const ValidatorBase* const child = TryGet(name.ToString());
        if (!child || !IsCombine(*child))
            continue;
        // With A listing B, B listing C and C listing B, the path is A, B, C when B turns up
        // again. Joining from its first place gives B->C, and the message ends in B->C->B, without
        // A, which only leads there.
        if (const auto again = std::ranges::find(parentNames, child->Name); again != parentNames.end()) {
            Log::Error("Validator data validation failed. Combine Validator <{0}> has circular dependencies. {1}->{0}",
                       child->Name, Platform::Join({again, parentNames.end()}, "->"));
        } else {
            CheckCircularRecursive(parentNames, *child);
        }
    }
    parentNames.pop_back();
}

void ValidatorData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::Validator>(sharedData);
}

const ValidatorBase* ValidatorData::GetValidator(std::string_view validatorName) const
{
    const int id = GetValidatorId(validatorName);
    // Id 0 has to become null here, because At(0) would hand out the validator without a
    // definition as if the name had been found.
    return id == 0 ? nullptr : At(id);
}

int ValidatorData::GetValidatorId(std::string_view name) const
{
    return IdOrLog(name, "Validator Data Error: Invalid name <", "> to get validator.");
}

} // namespace ZEVO::Engine::Data
