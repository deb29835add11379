#!/usr/bin/env bash
# Writes the winget manifests for the setup program into FOLDER, ready to submit to the
# community repository: the version, the installer with its SHA256, and the package's
# description in Chinese (the default) and in English.
# Usage: winget.sh VERSION SETUP FOLDER
set -euo pipefail
version=$1
setup=$2
folder=$3
id=Talven.Talven
manifest_version=1.6.0
mkdir -p "$folder"
sha=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)

cat > "$folder/$id.yaml" <<MANIFEST
PackageIdentifier: $id
PackageVersion: $version
DefaultLocale: zh-CN
ManifestType: version
ManifestVersion: $manifest_version
MANIFEST

cat > "$folder/$id.installer.yaml" <<MANIFEST
PackageIdentifier: $id
PackageVersion: $version
InstallerType: nullsoft
Scope: user
InstallModes:
- interactive
- silent
UpgradeBehavior: install
# What the installer's own exit statuses mean: cancelled, the game running, a newer version
# installed, an old copy that could not be removed.
ExpectedReturnCodes:
- InstallerReturnCode: 1
  ReturnResponse: cancelledByUser
- InstallerReturnCode: 2
  ReturnResponse: packageInUse
- InstallerReturnCode: 3
  ReturnResponse: downgrade
- InstallerReturnCode: 4
  ReturnResponse: fileInUse
Installers:
- Architecture: x64
  # The name of the installer's Uninstall key, by which winget knows the installed copy.
  ProductCode: Talven
  InstallerUrl: https://talven.example.org/releases/$version/$(basename "$setup")
  InstallerSha256: $sha
ManifestType: installer
ManifestVersion: $manifest_version
MANIFEST

locale() {  # locale LOCALE TYPE NAME SHORT_DESCRIPTION DESCRIPTION EXTRA_LINES TAG...
    local tag tags=""
    for tag in "${@:7}"; do tags+="- $tag"$'\n'; done
    cat > "$folder/$id.locale.$1.yaml" <<MANIFEST
PackageIdentifier: $id
PackageVersion: $version
PackageLocale: $1
Publisher: The Talven developers
PackageName: $3
PackageUrl: https://talven.example.org/
License: MIT
LicenseUrl: https://opensource.org/license/mit
ShortDescription: $4
Description: $5
$6Tags:
${tags}ManifestType: $2
ManifestVersion: $manifest_version
MANIFEST
}
# The moniker belongs to the default locale alone.
locale zh-CN defaultLocale "青岚纪行 (Talven)" "中文文字奇幻角色扮演游戏" \
    "创建角色，前往迷雾森林、幽暗洞穴或魔王城堡，观看战斗按回合自动进行，升级，在商店购物，并保存存档。" \
    $'Moniker: talven\n' 游戏 角色扮演 文字游戏
locale en-US locale "Talven (Qinglan Jixing)" "Text-mode fantasy role-playing game in Simplified Chinese" \
    "Create a hero, travel to three areas, watch the fights play out, rise in level, shop, and save the hero." \
    "" game rpg
