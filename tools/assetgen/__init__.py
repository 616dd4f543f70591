"""Builds the Picture Pairs asset pack; tools/make_assets.py is the entry point."""
