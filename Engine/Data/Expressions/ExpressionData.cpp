// The catalogue of named expressions; Evaluator.cpp decides what they mean.

#include "Engine/Data/Expressions/ExpressionData.h"

#include "Engine/Data/Shared/SharedData.h"
#include "Engine/Definitions/NativeDataFile.h"

namespace ZEVO::Engine::Data {

void ExpressionData::Load(const Native::NativeDataFile& file)
{
    LoadAll(file.Expressions());
}

void ExpressionData::BuildBlobData(SharedData& sharedData)
{
    NativeData = BuildTable<Views::ValidatorExpressions::Types::Expression>(sharedData);
}

} // namespace ZEVO::Engine::Data
